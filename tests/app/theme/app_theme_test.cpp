// The looks and their themes: falling back to royal, the palette roles of light and dark,
// the side-menu colours, the generated schemes, the text scale and a rendered sample.
#include "app/theme/app_theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/theme/app_look.h"
#include "app/theme/color_mix.h"
#include "app/theme/style_sheet.h"
#include "app/theme/tonal_palette.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/forms/enter_presses_buttons.h"

namespace morvane {
namespace {

// QColor takes alpha 255 when none is given, and its equality compares alpha too, so a match with
// either constant also means full opacity.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

TEST(AppLook, FromFindsTheLookByItsKeyAndFallsBackToRoyal) {
  std::set<std::string> keys;
  for (const AppLook look : AppLook::values()) {
    // Each key has to lead back to its own look. The set drops repeats, so the count of six below
    // fails both when a look is missing and when two looks share a key.
    EXPECT_EQ(AppLook::from(look.key()), look);
    keys.insert(std::string(look.key()));
  }
  EXPECT_EQ(keys.size(), 6u);
  // An unknown key, an empty one, a capitalised one and no key at all take the same way out, so a
  // caller can pass on whatever it has stored.
  for (const std::optional<std::string_view> other :
       {std::optional<std::string_view>("x"), std::optional<std::string_view>(""),
        std::optional<std::string_view>("Ocean"), std::optional<std::string_view>()})
    EXPECT_EQ(AppLook::from(other), AppLook::royal);
}

TEST(AppTheme, TwoColourLooksKeepTheirPrimaryAndCarrySideMenuColours) {
  for (const AppLook look : AppLook::values()) {
    const AppTheme light = AppTheme::light(look);
    const AppTheme dark = AppTheme::dark(look);
    EXPECT_EQ(light.brightness(), Brightness::light);
    EXPECT_EQ(dark.brightness(), Brightness::dark);
    const auto palette = look.palette();
    // A look without a palette has no side-menu colours in either brightness. The loop must move
    // on here, because the checks below read through the palette.
    if (!palette) {
      EXPECT_FALSE(light.sidebar.has_value());
      EXPECT_FALSE(dark.sidebar.has_value());
      continue;
    }
    EXPECT_EQ(light.colors.primary, palette->primary) << look.key();
    // The third argument of mix is the share of the second colour. For royal's 0x1F2B7A the red is
    // 31 + (255 - 31) * 0.68 = 183.32, so 183, and the whole dark primary is (183, 187, 212).
    EXPECT_EQ(dark.colors.primary, mix(palette->primary, kWhite, 0.68)) << look.key();
    // The dark surface is a near-black with 8 % of the primary in it, so it differs from look to
    // look. Royal gives (13, 14, 26).
    EXPECT_EQ(dark.colors.surface, mix(QColor(0x0B, 0x0C, 0x12), palette->primary, 0.08));
    EXPECT_EQ(light.colors.onSecondaryContainer, palette->textOnAccent);
    // These stop the test instead of merely noting a failure, since the side menu is read through
    // the optional further down.
    ASSERT_TRUE(light.sidebar.has_value());
    ASSERT_TRUE(dark.sidebar.has_value());
    EXPECT_EQ(light.fabBackground, palette->accent);
    EXPECT_EQ(light.sidebar->buttonText, palette->textOnAccent);
  }
}

TEST(AppTheme, DarkRoyalSideMenuIsTheLightOneMixedTowardBlack) {
  // The side menu is copied out of a temporary theme, so it outlives that theme. Royal must have
  // one for this to hold, which the test above asserts.
  const auto light = *AppTheme::light(AppLook::royal).sidebar;
  const auto dark = *AppTheme::dark(AppLook::royal).sidebar;
  EXPECT_EQ(light.backgroundTop, QColor(0x1F, 0x2B, 0x7A));
  EXPECT_EQ(light.backgroundBottom, QColor(0x13, 0x1A, 0x52));
  EXPECT_EQ(dark.backgroundTop, QColor(17, 24, 67));  // 0x1F2B7A * 0.55, rounded
  // 0x131A52 is (19, 26, 82). Times 0.55 that is 10.45, 14.3 and 45.1, which round to these
  // values.
  EXPECT_EQ(dark.backgroundBottom, QColor(10, 14, 45));
  EXPECT_EQ(dark.muted, QColor(0xAA, 0xB2, 0xE0));
  EXPECT_EQ(light.selectedBackground, QColor(255, 255, 255, 31));  // white at 12 %
  EXPECT_EQ(light.text, kWhite);
}

TEST(ColorMix, RoundsEachChannelToTheNearestValue) {
  // Halfway is 127.5, which goes up to 128.
  EXPECT_EQ(mix(kBlack, kWhite, 0.5), QColor(128, 128, 128));
  EXPECT_EQ(mix(QColor(10, 20, 30), QColor(10, 20, 30), 0.7), QColor(10, 20, 30));
  // Alpha is mixed like the other channels: 255 * 0.12 = 30.6 gives 31, where cutting off the
  // fraction would give 30.
  EXPECT_EQ(mix(QColor(0, 0, 0, 0), QColor(0, 0, 0, 255), 0.12).alpha(), 31);
}

TEST(TonalPalette, AToneAtAColoursOwnLightnessGivesThatColourBack) {
  for (const QColor c : {QColor(0x1F, 0x2B, 0x7A), QColor(0x0B, 0x6E, 0x4F),
                         QColor(0xF2, 0xB0, 0x1E), QColor(0x7A, 0x1B, 0x2C)}) {
    // The palette is made from the colour and then asked for the tone that colour itself has. One
    // step of difference per channel is allowed for rounding on the way there and back.
    const QColor back = TonalPalette::of(c).tone(TonalPalette::toneOf(c));
    EXPECT_LE(std::abs(back.red() - c.red()), 1) << c.name().toStdString();
    EXPECT_LE(std::abs(back.green() - c.green()), 1) << c.name().toStdString();
    EXPECT_LE(std::abs(back.blue() - c.blue()), 1) << c.name().toStdString();
  }
  // Tones run from black to white and grow lighter step by step.
  const TonalPalette green = TonalPalette::of(kClassicSeed);
  EXPECT_EQ(green.tone(0), kBlack);
  EXPECT_EQ(green.tone(100), kWhite);
  // Starts below the lowest lightness, so that black, with lightness 0, passes the first
  // comparison.
  int last = -1;
  for (int t = 0; t <= 100; t += 10) {
    const int lightness = green.tone(t).lightness();
    EXPECT_GE(lightness, last) << t;
    last = lightness;
  }
}

TEST(TonalPalette, ClassicSchemeIsGreenAndItsDarkPrimaryIsLighter) {
  const ColorScheme light = AppTheme::light(AppLook::classic).colors;
  const ColorScheme dark = AppTheme::dark(AppLook::classic).colors;
  // The classic colours are generated from a seed, so the checks compare channels and lightness
  // with each other and leave the exact values free.
  EXPECT_GT(light.primary.green(), light.primary.red());
  EXPECT_GT(light.primary.green(), light.primary.blue());
  EXPECT_GT(dark.primary.lightness(), light.primary.lightness());
  EXPECT_GT(light.surface.lightness(), dark.surface.lightness());
  EXPECT_GT(light.onPrimary.lightness(), light.primary.lightness());
}

TEST(TextScale, PlatformScaleTimesTheLooksScale) {
  // This one depends on the platform the tests run on. The checks after it pass their scale in
  // themselves.
  EXPECT_DOUBLE_EQ(platformTextScale(), 1.0);
  EXPECT_DOUBLE_EQ(effectiveTextScale(1.0, 1.3), 1.3);
  EXPECT_DOUBLE_EQ(effectiveTextScale(1.2, 1.3), 1.56);
  const AppTheme theme = AppTheme::light(AppLook::royal);
  // 17 * 1.56 is 26.52, so the pixel size is rounded; cutting it off would give 26.
  EXPECT_EQ(textFont(theme.filledButton, effectiveTextScale(1.2, 1.3)).pixelSize(),
            27);                                                                       // 17 * 1.56
  EXPECT_TRUE(styleSheetFor(theme, 1.3).contains(QStringLiteral("font-size: 18px")));  // 14 * 1.3
}

QColor renderedButtonColour(const AppTheme& theme) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  // The text is a single space, so no letter can cover the centre pixel that is read below.
  auto* button = new QPushButton(QStringLiteral(" "), &page);
  layout->addWidget(button);
  applyTheme(page, theme, 1.0);
  page.resize(300, 120);
  // The page is never shown, so its style and layout are brought up to date by hand before the
  // button's geometry is used.
  page.ensurePolished();
  layout->activate();
  const QImage image = page.grab().toImage();
  const QPoint centre = button->geometry().center();
  // The picture is in device pixels and the geometry in logical ones. At a ratio of 2 the 300 px
  // page gives a 600 px picture, and x = 150 is read at 300. Multiplying before dividing keeps the
  // whole-number division from losing the ratio.
  return image.pixelColor(centre.x() * image.width() / page.width(),
                          centre.y() * image.height() / page.height());
}

TEST(AppThemeWidgets, RoyalLookRendersItsPrimaryInLightAndDark) {
  for (const AppTheme& theme : {AppTheme::light(AppLook::royal), AppTheme::dark(AppLook::royal)}) {
    EXPECT_EQ(paletteFor(theme).color(QPalette::Highlight), theme.colors.primary);
    EXPECT_EQ(paletteFor(theme).color(QPalette::Window), theme.colors.surface);
    // Comparing rgb() leaves out alpha and the way a QColor stores its channels, which its own
    // equality would count.
    EXPECT_EQ(renderedButtonColour(theme).rgb(), theme.colors.primary.rgb());
  }
  EXPECT_EQ(AppTheme::light(AppLook::royal).colors.primary, QColor(0x1F, 0x2B, 0x7A));
}

// A drop-down's right end is its box's rounded corner, as its left end is, in light and
// dark: no frame of a drop-down button of its own stands over it, and its arrow is drawn.
TEST(AppThemeWidgets, ADropDownEndsOnTheRightAsOnTheLeft) {
  for (const AppTheme& theme : {AppTheme::light(AppLook::royal), AppTheme::dark(AppLook::royal)}) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* places = new QComboBox(&page);
    places->addItem(QStringLiteral("All places"));
    // Aligned left, the box keeps its own width instead of being stretched across the page.
    layout->addWidget(places, 0, Qt::AlignLeft);
    applyTheme(page, theme, 1.0);
    page.resize(300, 120);
    page.ensurePolished();
    layout->activate();
    const QImage image = places->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    // The search covers just the last 24 columns, so a pixel of that colour further left does not
    // pass for the arrow.
    bool arrow = false;
    for (int y = 0; y < h; ++y)
      for (int x = w - 24; x < w; ++x)
        arrow = arrow || image.pixelColor(x, y).rgb() == theme.colors.onSurfaceVariant.rgb();
    EXPECT_TRUE(arrow) << "its arrow, in the look's colour for marks";
    // The two outermost columns of each end are compared as mirror images, column w - 1 with
    // column 0, in the rows where the corners curve and in the middle one.
    for (const int y : {0, 1, h / 2, h - 2, h - 1})
      for (int x = 0; x < 2; ++x)
        EXPECT_EQ(image.pixelColor(w - 1 - x, y).rgb(), image.pixelColor(x, y).rgb())
            << "at " << x << " px from the right end, " << y << " px down";
  }
}

// Whether any pixel of the widget is that colour.
bool paintedIn(QWidget& widget, const QColor& colour) {
  // The match is exact, so softened letter edges do not count; at least one pixel must carry the
  // full colour. Alpha is ignored.
  const QImage image = widget.grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
  return false;
}

// A warning line and a text button that name the loss tone read in the colour of the look on
// screen, and change with it while they are shown.
TEST(AppThemeWidgets, ToneNamedTextTakesTheColourOfEachLookItIsShownIn) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* note = new QLabel(QStringLiteral("WWWW"), &page);
  auto* remove = dialogButton(&page, QStringLiteral("remove"), QStringLiteral("WWWW"), "text");
  layout->addWidget(note);
  layout->addWidget(remove);
  // The tone is named once, before a theme is applied, and not again in the loop, so each new
  // colour has to come from applyTheme.
  setMoneyTone(*note, MoneyTone::loss);
  setMoneyTone(*remove, MoneyTone::loss);
  page.resize(300, 160);
  // The third round goes back to light, which a colour that could change just once would fail.
  for (const bool dark : {false, true, false}) {
    const AppTheme theme = dark ? AppTheme::dark(AppLook::royal) : AppTheme::light(AppLook::royal);
    applyTheme(page, theme, 1.0);
    page.ensurePolished();
    layout->activate();
    EXPECT_TRUE(paintedIn(*note, theme.moneyLoss)) << dark;
    EXPECT_TRUE(paintedIn(*remove, theme.moneyLoss)) << dark;
  }
}

// The button that holds the focus in a dialog is ringed, a text button as a filled one, so
// that a person sees what Enter will press; Enter presses the focused button, and the
// dialog's default one while none has the focus.
TEST(AppThemeWidgets, TheFocusedButtonOfADialogIsRingedAndEnterPressesIt) {
  const AppTheme theme = AppTheme::light(AppLook::royal);
  // Declared before the dialog, so it is destroyed after it and is there for every key press of
  // the test.
  EnterPressesButtons presses;  // as the application has it
  QDialog dialog;
  auto* layout = new QHBoxLayout(&dialog);
  auto* field = new QLineEdit(&dialog);
  auto* keep =
      dialogButton(&dialog, QStringLiteral("keep"), QStringLiteral("Keep editing"), "text");
  auto* go = dialogButton(&dialog, QStringLiteral("go"), QStringLiteral("Save anyway"));
  go->setDefault(true);
  layout->addWidget(field);
  layout->addWidget(keep);
  layout->addWidget(go);
  applyTheme(dialog, theme, 1.0);
  std::vector<std::string> pressed;
  QObject::connect(keep, &QPushButton::clicked, [&] { pressed.push_back("keep"); });
  QObject::connect(go, &QPushButton::clicked, [&] { pressed.push_back("go"); });
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // A widget has the focus only while its window is the active one, so the dialog is activated
  // before the focus is set and waited for.
  QApplication::setActiveWindow(&dialog);
  const QColor ring = theme.colors.onSurface;

  field->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
  // With the focus in the field neither button shows the ring colour, not even the default one.
  // This also proves that their text and fill do not contain it, so finding it later means the
  // ring.
  EXPECT_FALSE(paintedIn(*keep, ring));
  EXPECT_FALSE(paintedIn(*go, ring));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(pressed, (std::vector<std::string>{"go"})) << "the default one";

  for (QPushButton* button : {keep, go}) {
    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
    EXPECT_TRUE(paintedIn(*button, ring)) << button->objectName().toStdString();
    // The ring has to leave the other button as the focus moves.
    EXPECT_FALSE(paintedIn(button == keep ? *go : *keep, ring));
  }
  // The loop ended with the focus on the default button, where Enter could not tell the two rules
  // apart. On the other button it can.
  keep->setFocus();
  QTest::keyClick(keep, Qt::Key_Return);
  // The list still holds the first press, and comparing it whole would also show a button pressed
  // twice by one key.
  EXPECT_EQ(pressed, (std::vector<std::string>{"go", "keep"})) << "the focused one";
}

}  // namespace
}  // namespace morvane
