// Pages are readable in every look: screenshots of the lock page in the light and dark
// royal looks, the contrast of its texts against what lies behind them, the PIN pad's
// error line in the look's error colour and the title in its text style's size. Runs on
// the offscreen platform and, as its own test, on a virtual X display.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "app/startup/test_app.h"
#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "app/theme/style_sheet.h"
#include "core/ui/format/money_tone.h"
#include "support/qt/control_contrast.h"
#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

// Somebody signed in here; the computer starts locked, with no business open.
void somebodyHere(TestComputer& computer, const char* mode) {
  SessionStore store(computer.prefs, computer.secrets);
  Session session = store.load().session;
  session.users = {asha()};
  session.activeUserId = "u-1";
  store.save(session);
  computer.prefs->setString(LookNotifier::kModeKey, mode);
}

QLabel* visibleLabel(TestApp& app, const QString& name) {
  for (auto* label : app.shell().findChildren<QLabel*>(name))
    if (label->isVisibleTo(&app.shell()) && !label->text().isEmpty()) return label;
  return nullptr;
}

TEST(PageContrast, LockPageTextsAndThePinErrorAreReadableInTheLightAndDarkLooks) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const AppTheme theme = dark ? AppTheme::dark(AppLook::royal) : AppTheme::light(AppLook::royal);
    TestComputer computer;
    somebodyHere(computer, dark ? "dark" : "light");
    TestApp app(computer);
    ASSERT_TRUE(app.waitFor("/lock"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleLabel(app, "lock-title"); }));
    QTest::qWait(50);

    QImage shot = app.window().grab().toImage();
    for (const char* name : {"lock-title", "lock-line"}) {
      QLabel* label = visibleLabel(app, name);
      ASSERT_NE(label, nullptr) << name;
      EXPECT_GE(textContrast(areaOf(shot, app.window(), *label)), 4.5) << name;
    }
    EXPECT_EQ(visibleLabel(app, "lock-title")->font().pixelSize(),
              std::lround(theme.titleLarge.size));

    // A wrong PIN shows its line in the look's error colour.
    ASSERT_TRUE(app.click("lock-person-u-1"));
    ASSERT_TRUE(app.typePin("0000"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      QLabel* error = visibleLabel(app, "pin-error");
      return error && error->text() == "Wrong PIN. 4 tries left.";
    }));
    QTest::qWait(50);
    shot = app.window().grab().toImage();
    const QImage line = areaOf(shot, app.window(), *visibleLabel(app, "pin-error"));
    EXPECT_TRUE(holdsColour(line, theme.colors.error));
    EXPECT_GE(textContrast(line), 4.5);
  }
}

std::vector<std::pair<const char*, AppTheme>> everyTheme() {
  std::vector<std::pair<const char*, AppTheme>> themes;
  for (const AppLook look : AppLook::values()) {
    themes.emplace_back("light", AppTheme::light(look));
    themes.emplace_back("dark", AppTheme::dark(look));
  }
  return themes;
}

// The colour of the widget's fill as the window shows it: left of a button's text, or
// under a row's label.
QColor fillOf(QWidget& window, const QWidget& widget, bool underTheText) {
  const QImage shot = window.grab().toImage();
  const QPoint at = underTheText ? QPoint(widget.width() / 2, widget.height() - 4)
                                 : QPoint(6, widget.height() / 2);
  return QColor(shot.pixel(widget.mapTo(&window, at)));
}

TEST(PageContrast, MoneyFiguresReadOnTheCardsOfEveryLook) {
  for (const auto& [mode, theme] : everyTheme()) {
    SCOPED_TRACE(mode);
    EXPECT_GE(contrast(theme.moneyGain, theme.cardColor), 4.5);
    EXPECT_GE(contrast(theme.moneyLoss, theme.cardColor), 4.5);
    // A marked label takes the tone's colour from the style sheet.
    QWidget card;
    applyTheme(card, theme, 1.0);
    auto* figure = new QLabel(QStringLiteral("₹ 1,200"), &card);
    setMoneyTone(*figure, MoneyTone::loss);
    EXPECT_EQ(figure->palette().color(QPalette::WindowText), theme.moneyLoss);
    setMoneyTone(*figure, MoneyTone::gain);
    EXPECT_EQ(figure->palette().color(QPalette::WindowText), theme.moneyGain);
  }
}

// A page's scrolling content paints the look's page colour under its texts, also after
// the look changed from light to dark (or back) while the page was open.
TEST(PageContrast, AScrollingPageTakesThePageColourOfTheLookItIsShownIn) {
  for (const AppLook look : AppLook::values()) {
    QWidget root;
    root.resize(400, 300);
    auto* column = new QVBoxLayout(&root);
    auto* scroll = new QScrollArea(&root);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* inner = new QVBoxLayout(content);
    auto* greeting = new QLabel(QStringLiteral("Hello, Asha"), content);
    inner->addWidget(greeting);
    inner->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll);
    for (const bool dark : {false, true, false}) {
      SCOPED_TRACE(std::string(look.key()) + (dark ? " dark" : " light"));
      const AppTheme theme = dark ? AppTheme::dark(look) : AppTheme::light(look);
      applyTheme(root, theme, 1.0);
      root.show();
      QTest::qWait(10);
      const QImage shot = root.grab().toImage();
      const QPoint corner = content->mapTo(&root, QPoint(content->width() - 4, 4));
      EXPECT_EQ(QColor(shot.pixel(corner)), theme.pageBackground);
      EXPECT_GE(textContrast(areaOf(shot, root, *greeting)), 4.5);
    }
  }
}

// The chosen one of two choice buttons (Credit and Cash) is filled and the other is not;
// a flat row (a settings row) shows its label in the page's text colour on the page.
TEST(PageContrast, ChoiceButtonsShowWhichIsChosenAndFlatRowsReadOnThePage) {
  for (const auto& [mode, theme] : everyTheme()) {
    SCOPED_TRACE(mode);
    QWidget page;
    page.resize(480, 80);
    auto* row = new QHBoxLayout(&page);
    auto* credit = new QPushButton(QStringLiteral("Credit"), &page);
    auto* cash = new QPushButton(QStringLiteral("Cash"), &page);
    for (auto* choice : {credit, cash}) {
      choice->setCheckable(true);
      row->addWidget(choice);
    }
    cash->setChecked(true);
    auto* flat = new QPushButton(&page);
    flat->setFlat(true);
    auto* title = new QLabel(QStringLiteral("Business profile"), flat);
    row->addWidget(flat);
    applyTheme(page, theme, 1.0);
    page.show();
    QTest::qWait(10);
    EXPECT_GE(contrast(fillOf(page, *credit, false), fillOf(page, *cash, false)), 1.5);
    EXPECT_EQ(fillOf(page, *cash, false), theme.colors.primary);
    EXPECT_EQ(fillOf(page, *flat, true), theme.pageBackground);
    EXPECT_GE(contrast(title->palette().color(QPalette::WindowText), theme.pageBackground), 4.5);
  }
}

QRect rectIn(const QWidget& page, const QWidget& widget) {
  return QRect(widget.mapTo(&page, QPoint(0, 0)), widget.size());
}

// An empty box stands out from the page by its edge (3:1) and its hint reads on it
// (4.5:1); the chosen one of two chips, of two segments and of two menu entries (on the
// page and in a look's own side menu) is told from the other by more than its colour.
TEST(PageContrast, BoxesStandOutAndChosenChoicesAreToldFromTheOthersInEveryLook) {
  for (const auto& [mode, theme] : everyTheme()) {
    SCOPED_TRACE(mode);
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    page.resize(760, 200);
    auto* column = new QVBoxLayout(&page);
    auto* box = new QLineEdit(&page);
    box->setPlaceholderText(QStringLiteral("Customer name (optional)"));
    column->addWidget(box);
    auto* row = new QHBoxLayout();
    column->addLayout(row);
    auto pair = [&](QWidget* parent, QLayout* into, const char* property, const QVariant& value) {
      std::pair<QPushButton*, QPushButton*> made;
      for (QPushButton** b : {&made.first, &made.second}) {
        *b = new QPushButton(
            b == &made.first ? QStringLiteral("Half day") : QStringLiteral("Present"), parent);
        (*b)->setProperty(property, value);
        (*b)->setObjectName(QString::fromLatin1(property) + QLatin1Char(' ') + value.toString() +
                            QLatin1Char(' ') + parent->objectName());
        // The menus' entries are flat rows.
        (*b)->setFlat(QLatin1String(property) == QLatin1String("navEntry"));
        (*b)->setCheckable(true);
        into->addWidget(*b);
      }
      made.first->setChecked(true);
      return made;
    };
    const auto chips = pair(&page, row, "variant", QStringLiteral("chip"));
    const auto segments = pair(&page, row, "variant", QStringLiteral("segment"));
    const auto entries = pair(&page, row, "navEntry", true);
    auto* side = new QWidget(&page);
    side->setObjectName(QStringLiteral("side-menu"));
    auto* sideRow = new QHBoxLayout(side);
    const auto sideEntries = pair(side, sideRow, "navEntry", true);
    column->addWidget(side);
    applyTheme(page, theme, 1.0);
    page.show();
    QTest::qWait(10);
    const QImage shot = page.grab().toImage();

    const QRect boxRect = rectIn(page, *box);
    EXPECT_GE(edgeContrast(shot, boxRect, colourAround(shot, boxRect)), 3.0);
    EXPECT_GE(textContrast(partOf(shot, boxRect.adjusted(8, 4, -8, -4))), 4.5);
    for (const auto& [chosen, other] : {chips, segments, entries, sideEntries}) {
      SCOPED_TRACE(chosen->objectName().toStdString());
      EXPECT_EQ(sameButForColour(shot, {rectIn(page, *chosen), chosen->text()},
                                 {rectIn(page, *other), other->text()}),
                std::nullopt);
      EXPECT_GE(textContrast(partOf(shot, textBandOf(rectIn(page, *chosen)))), 4.5);
    }
  }
}

// The strongest contrast of any pixel of the area against the colour.
double strongestAgainst(const QImage& area, const QColor& behind) {
  double most = 1;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      most = std::max(most, contrast(QColor(area.pixel(x, y)), behind));
  return most;
}

// A check box's box and a radio button's ring stand out from the page (3:1, as a control's
// edge must), and the chosen ones are filled with the look's primary colour, the others not.
TEST(PageContrast, CheckBoxesAndRadioButtonsShowTheirEdgeAndWhetherTheyAreChosen) {
  for (const auto& [mode, theme] : everyTheme()) {
    SCOPED_TRACE(mode);
    QWidget page;
    page.resize(480, 60);
    auto* row = new QHBoxLayout(&page);
    std::vector<QAbstractButton*> buttons;
    for (const bool chosen : {false, true}) {
      auto* box = new QCheckBox(QStringLiteral("Round off"), &page);
      auto* radio = new QRadioButton(QStringLiteral("Cash"), &page);
      radio->setAutoExclusive(false);
      box->setChecked(chosen);
      radio->setChecked(chosen);
      buttons.push_back(box);
      buttons.push_back(radio);
      row->addWidget(box);
      row->addWidget(radio);
    }
    applyTheme(page, theme, 1.0);
    page.show();
    QTest::qWait(10);
    const QImage shot = page.grab().toImage();
    for (QAbstractButton* button : buttons) {
      const bool isBox = qobject_cast<QCheckBox*>(button) != nullptr;
      SCOPED_TRACE(std::string(isBox ? "check box" : "radio") +
                   (button->isChecked() ? ", chosen" : ""));
      QStyleOptionButton option;
      option.initFrom(button);
      const QRect indicator = button->style()->subElementRect(
          isBox ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
      ASSERT_FALSE(indicator.isEmpty());
      const QImage area =
          shot.copy(QRect(button->mapTo(&page, indicator.topLeft()), indicator.size()));
      EXPECT_GE(strongestAgainst(area, theme.pageBackground), 3.0);
      // A chosen one is filled, an unchosen one shows the page inside its edge.
      const QColor middle(area.pixel(area.width() / 2, area.height() / 2));
      if (button->isChecked()) {
        EXPECT_NE(middle, theme.pageBackground);
        EXPECT_GT(shareOfColour(area, theme.colors.primary), 0.25);
      } else {
        EXPECT_EQ(middle, theme.pageBackground);
      }
    }
  }
}

TEST(PageContrast, TheIconsOfThePagesDrawInColour) {
  // As the pages draw them: the PIN page's lock as an icon, the shop in a card's text.
  const std::vector<std::pair<QString, bool>> icons = {
      {QStringLiteral("🔒"), true}, {QStringLiteral("⚗️"), true}, {QStringLiteral("🏪"), false}};
  for (const auto& [icon, asIcon] : icons) {
    QLabel label(icon);
    label.setProperty("emojiIcon", asIcon);
    applyTheme(label, AppTheme::light(AppLook::royal), 2.0);
    label.adjustSize();
    const QImage shot = label.grab().toImage();
    bool coloured = false;
    for (int y = 0; y < shot.height() && !coloured; ++y)
      for (int x = 0; x < shot.width() && !coloured; ++x)
        coloured = QColor(shot.pixel(x, y)).hsvSaturation() > 120;
    EXPECT_TRUE(coloured) << icon.toStdString() << ": no colour emoji font";
  }
}

}  // namespace
}  // namespace morvane
