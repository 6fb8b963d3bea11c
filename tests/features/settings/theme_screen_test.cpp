// This computer's look on the theme page: the hub tile's summary, the text size steps and
// buttons, the look cards following the mode, and a screenshot of the dark page.
#include "features/settings/theme_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <memory>

#include "app/state/platform_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/look_summary.h"
#include "features/settings/preferences_container.h"
#include "features/settings/theme_model.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Keeps the stored preferences apart from the container that reads them, so a test can change the
// store, drop the container and see what a fresh start would make of the same preferences.
class ThemePage : public ::testing::Test {
 protected:
  std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
  // Declared before page, so it is destroyed after it: the screens that page owns are built on
  // this container and go first.
  std::unique_ptr<ProviderContainer> c;
  QWidget page;
  TextScope scope{&page, "en"};

  // Built on first use, so values put into the store before that are picked up. A later direct
  // change to the store needs c.reset() first.
  ProviderContainer& container() {
    if (!c) c = settings_test::containerOver(store);
    return *c;
  }
  LookSettings look() { return container().read(lookProvider).value(); }
  ThemeScreen* open(int width = 900) {
    auto* screen = new ThemeScreen(container(), &page);
    page.resize(width, 700);
    screen->resize(width, 700);
    page.show();
    return screen;
  }
};

TEST_F(ThemePage, WithNoPreferencesTheTileReadsTheDefaults) {
  EXPECT_EQ(themeSummary(en, look()), "Royal blue and gold \u00B7 Automatic \u00B7 Text size 100%");
  store->setString("look", "ruby");
  store->setString("look_mode", "dark");
  // Drops the container that has already read the defaults, and the next look() builds a new one
  // over the changed store.
  c.reset();
  EXPECT_EQ(themeSummary(en, look()), "Ruby red and gold \u00B7 Dark \u00B7 Text size 100%");
  const ThemeControls controls = ThemeControls::of(look(), false);
  EXPECT_TRUE(controls.darkCards);
  EXPECT_EQ(AppTheme::dark(look().look).brightness(), Brightness::dark);
}

TEST_F(ThemePage, StepTextMovesAlongTheStepsAndHoldsAtBothEnds) {
  // The steps are 0.85, 1.0, 1.15, 1.3 and 1.5. A stored 1.2 is none of them and counts as 1.0, so
  // one step down gives 0.85 and one step up gives 1.15. At either end a step outwards changes
  // nothing.
  struct Case {
    double stored;
    int delta;
    double want;
  } cases[] = {{1.2, -1, 0.85},  {1.2, +1, 1.15}, {1.5, +1, 1.5},
               {0.85, -1, 0.85}, {1.0, +1, 1.15}, {1.3, -1, 1.15}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.stored << " " << k.delta);
    store->setDouble("text_scale", k.stored);
    c.reset();
    container().notifier(lookProvider).stepText(k.delta);
    EXPECT_EQ(look().textScale, k.want);
    // The new size must be saved as well as shown, or the next start would bring the old one back.
    EXPECT_EQ(store->getDouble("text_scale"), k.want);
  }
}

TEST_F(ThemePage, TheSizeButtonsStopAtTheEndsAndNormalAtOneHundred) {
  ThemeScreen* screen = open();
  auto* smaller = screen->findChild<QToolButton*>("textSmaller");
  auto* bigger = screen->findChild<QToolButton*>("textBigger");
  auto* normal = screen->findChild<QPushButton*>("textNormal");
  ASSERT_TRUE(smaller && bigger && normal);
  // At 100% there is nothing to reset, so the button is disabled until the size changes.
  EXPECT_FALSE(normal->isEnabled());
  smaller->click();
  EXPECT_EQ(look().textScale, 0.85);
  EXPECT_FALSE(smaller->isEnabled());
  EXPECT_TRUE(normal->isEnabled());
  // Four clicks climb from 0.85 through 1.0, 1.15 and 1.3 to 1.5, the last step, where the button
  // switches itself off.
  for (int i = 0; i < 4; ++i) bigger->click();
  EXPECT_EQ(look().textScale, 1.5);
  EXPECT_FALSE(bigger->isEnabled());
  // The text is read as a property because the widget is looked up as a plain QWidget, without
  // relying on its class.
  EXPECT_EQ(screen->findChild<QWidget*>("textPercent")->property("text").toString(), "150%");
  normal->click();
  EXPECT_EQ(look().textScale, 1.0);
}

TEST_F(ThemePage, CardsAndSegmentsChangeTheLookAtOnce) {
  ThemeScreen* screen = open();
  QWidget* ruby = screen->findChild<QWidget*>("look-ruby");
  ASSERT_TRUE(ruby);
  // The card is handled as a plain QWidget, which has no click(), so a real mouse press and
  // release is sent.
  QTest::mouseClick(ruby, Qt::LeftButton);
  EXPECT_EQ(look().look, AppLook::ruby);
  EXPECT_EQ(store->getString("look"), "ruby");
  screen->findChild<QPushButton*>("modeDark")->click();
  EXPECT_EQ(look().mode, ThemeMode::dark);
  EXPECT_EQ(store->getString("look_mode"), "dark");
}

TEST_F(ThemePage, ANarrowWindowShowsTheModesAsTextAndTheSizeControlsOnTheirOwnRow) {
  ThemeScreen* wide = open(900);
  const auto* dark = wide->findChild<QPushButton*>("modeDark");
  const auto* smaller = wide->findChild<QToolButton*>("textSmaller");
  const auto* hint = wide->findChild<QLabel*>("textSizeHint");
  ASSERT_TRUE(dark && smaller && hint);
  EXPECT_NE(dark->text(), "Dark");
  // Both positions are mapped to the screen so that they compare even if the parents differ. Tops
  // less than two hint heights apart count as one row.
  EXPECT_LT(std::abs(smaller->mapTo(wide, QPoint(0, 0)).y() - hint->mapTo(wide, QPoint(0, 0)).y()),
            hint->height() * 2);

  wide->resize(500, 700);
  // The layout may follow the resize only after events have run, so the new row is waited for
  // before the texts are read. The same buttons are asked again, so the page must keep them and
  // only arrange them anew.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return smaller->mapTo(wide, QPoint(0, 0)).y() > hint->mapTo(wide, QPoint(0, 0)).y();
  }));
  EXPECT_EQ(dark->text(), "Dark");
  EXPECT_EQ(wide->findChild<QPushButton*>("modeSystem")->text(), "Automatic");
}

// Run on a virtual X display too (see tests/CMakeLists.txt); the picture is kept.
// Each look's name shows whole under its picture in every language at a larger text size:
// on two lines where one is too short, so no card needs its name on a hover.
TEST_F(ThemePage, EveryLooksNameShowsWholeOnItsCard) {
  for (const char* language : {"en", "hi", "mr", "gu", "bn"}) {
    // Language and font are set before the screen is opened, so its cards are laid out with them
    // from the start. The font set on page passes down to its children.
    scope.setLanguage(language);
    QFont larger = page.font();
    larger.setPixelSize(17);
    page.setFont(larger);
    ThemeScreen* screen = open();
    screen->show();
    QTest::qWait(20);
    const auto cards = screen->findChildren<QWidget*>(QRegularExpression("^look-"));
    ASSERT_EQ(cards.size(), 6);
    // A card's tooltip carries its name only when the name is cut, so an empty one means that it
    // fits.
    for (const QWidget* card : cards)
      EXPECT_TRUE(card->toolTip().isEmpty()) << language << " " << card->objectName().toStdString()
                                             << ": " << card->toolTip().toStdString();
    // Removed by hand so that the screens of earlier languages do not pile up inside page.
    delete screen;
  }
}

TEST_F(ThemePage, AScreenshotOfTheDarkPageShowsTheSixCardsDark) {
  store->setString("look_mode", "dark");
  // As the application frame does; Qt's own look is put back at the end.
  auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
  applyTheme(app, AppTheme::dark(AppLook::royal), 1.0);
  // The style sheet and palette belong to the whole application and would carry over into later
  // tests. A destructor puts them back even when an ASSERT leaves the test early.
  struct Restore {
    QApplication& app;
    ~Restore() {
      app.setStyleSheet(QString());
      QApplication::setPalette(QApplication::style()->standardPalette());
    }
  } restore{app};
  ThemeScreen* screen = open();
  QTest::qWait(50);
  const QImage shot = page.grab().toImage();
  shot.save(QDir::temp().filePath("morvane-theme-dark.png"));
  const auto cards = screen->findChildren<QWidget*>(QRegularExpression("^look-"));
  ASSERT_EQ(cards.size(), 6);
  for (const QWidget* card : cards) {
    SCOPED_TRACE(card->objectName().toStdString());
    // The middle of the miniature page is the look's dark surface.
    const QPoint at = card->mapTo(&page, QPoint(card->width() / 2 + 30, 60));
    // The picture is in device pixels while the point is in logical ones. At a ratio of 2, the
    // point (100, 60) is found at pixel (200, 120).
    const QColor colour = shot.pixelColor(at * shot.devicePixelRatio());
    // Checks only that the surface is dark, not its exact shade, since the six looks are all held
    // to the same limit.
    EXPECT_LT(colour.lightnessF(), 0.35) << colour.name().toStdString();
  }
}

}  // namespace
}  // namespace morvane
