// The godowns page on an open business: the main godown cards by the number of firms,
// the godown cards, the counter choice kept per business, and the dialog's save.
#include "features/godowns/godowns_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/firm_providers.h"
#include "app/theme/app_look.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "features/godowns/godown_form.h"
#include "features/godowns/godowns.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Each test gets a fresh environment with Shop A open, and a bare page to put the screen on.
// Members are built in the order written, so env must stay ahead of c, which refers into it, and
// page ahead of scope, which points at it. A test first writes the rows the screen should open
// with, then calls screen(). After any later write it waits until the provider or the screen shows
// the change.
class GodownsScreenTest : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA, kShopB})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO business (id, name, state_code, multi_godown) VALUES (?, 'Shop A', '27', 1)",
        {std::string(kShopA)});
    db->execute("INSERT INTO firms (id, name, is_active) VALUES (?, 'Alpha Traders', 1)",
                {firstFirmId(kShopA)});
    // A fatal failure in SetUp keeps gtest from running the test body, so no test starts while the
    // business or its first firm is still unread.
    ASSERT_TRUE(env.waitFor([&] {
      const auto firms = c.read(allFirmsProvider);
      return c.read(businessProvider).hasValue() && firms.hasValue() && firms.value().size() == 1;
    }));
  }
  // Adds one active and one inactive godown, neither belonging to a firm. The wait for two shows
  // that allGodownsProvider lists inactive godowns as well.
  void addGodowns() {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO godowns (id, name, kind, is_active, firm_id) VALUES "
            "('g1', 'Back room', 'godown', 1, NULL), ('g2', 'Old van', 'van', 0, NULL)");
    ASSERT_TRUE(env.waitFor([&] {
      const auto g = c.read(allGodownsProvider);
      return g.hasValue() && g.value().size() == 2;
    }));
  }
  // The caller owns the screen, and as a local of the test it is destroyed before the fixture's
  // page and container, which it was built with.
  std::unique_ptr<GodownsScreen> screen() {
    auto s = std::make_unique<GodownsScreen>(c, nullptr, &page);
    env.settle();
    return s;
  }
  // Gives the object names of the main godown cards a person would see. isVisibleTo asks whether a
  // card would show if the screen did, so hidden cards are left out and the page itself need not
  // be shown.
  QStringList mainCards(QWidget& s) {
    QStringList keys;
    for (auto* w : s.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^godown-main-"))))
      if (w->isVisibleTo(&s)) keys << w->objectName();
    return keys;
  }
  // Ascending seq puts the operation with the lowest seq first, which is what lets a test read its
  // first save as ops[0].
  std::vector<OutboxData> outbox() {
    return c.read(databaseProvider)->select(c.read(databaseProvider)->outbox(), "ORDER BY seq");
  }
};

TEST_F(GodownsScreenTest, OneFirmShowsOneMainCardWithItsHintAndTwoFirmsOneCardEach) {
  auto s = screen();
  EXPECT_EQ(mainCards(*s), QStringList{QStringLiteral("godown-main-null")});
  auto* single = s->findChild<QWidget*>(QStringLiteral("godown-main-null"));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->findChild<QLabel*>(QStringLiteral("godown-card-line"))->text(),
            "Always there; stock not in another godown is here");
  EXPECT_NE(s->findChild<QWidget*>(QStringLiteral("godown-empty")), nullptr);
  EXPECT_FALSE(s->findChild<QComboBox*>(QStringLiteral("counter-godown"))->isVisibleTo(s.get()));

  // The second firm is inactive, yet it still gets a card: the cards go by the firms stored, not
  // by those in use.
  c.read(databaseProvider)
      ->execute("INSERT INTO firms (id, name, is_active) VALUES ('f2', 'Beta Stores', 0)");
  // The screen made at the start is still the one being watched, so the second card has to arrive
  // through the live rows and not through a fresh build.
  ASSERT_TRUE(env.waitFor([&] { return mainCards(*s).size() == 2; }));
  EXPECT_EQ(mainCards(*s),
            (QStringList{"godown-main-" + QString::fromStdString(firstFirmId(kShopA)),
                         QStringLiteral("godown-main-f2")}));
  auto* beta = s->findChild<QWidget*>(QStringLiteral("godown-main-f2"));
  EXPECT_EQ(beta->findChild<QLabel*>(QStringLiteral("godown-card-line"))->text(), "Beta Stores");
}

// On a page narrower than the cards would like, a card's line wraps to more lines than at
// their own width, and it gets the height of all of them.
TEST_F(GodownsScreenTest, ACardsLineGetsTheHeightOfEveryLineItWrapsTo) {
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO firms (id, name, is_active) VALUES ('f2', 'Shree Mahalaxmi Grain and "
          "Provision Merchants of the Old Market Road', 1)");
  auto s = screen();
  // At this width the long firm name cannot fit on the few lines it would like. The page must also
  // be shown, because a layout settles the real heights only for visible widgets.
  s->resize(240, 600);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return mainCards(*s).size() == 2; }));
  env.settle();
  auto* card = s->findChild<QWidget*>(QStringLiteral("godown-main-f2"));
  ASSERT_NE(card, nullptr);
  auto* line = card->findChild<QLabel*>(QStringLiteral("godown-card-line"));
  ASSERT_TRUE(line && line->isVisibleTo(s.get()));
  // This is the precondition of the check after it. If the label did not need more height than its
  // own size hint, that check could pass without any extra wrapping having taken place.
  ASSERT_GT(line->heightForWidth(line->width()), line->sizeHint().height())
      << "the page leaves the line less than its own width";
  EXPECT_GE(line->height(), line->heightForWidth(line->width()));
}

TEST_F(GodownsScreenTest, AGodownOutOfUseStaysListedAndTheCounterOffersOnlyActiveOnes) {
  addGodowns();
  auto s = screen();
  auto* old = s->findChild<QWidget*>(QStringLiteral("godown-Old van"));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->findChild<QLabel*>(QStringLiteral("godown-card-line"))->text(), "Not in use");
  auto* counter = s->findChild<QComboBox*>(QStringLiteral("counter-godown"));
  ASSERT_NE(counter, nullptr);
  // Two entries are the main godown and Back room. A third would mean that Old van, which is
  // inactive, was offered too.
  ASSERT_TRUE(env.waitFor([&] { return counter->count() == 2; }));
  EXPECT_EQ(counter->itemText(0), "Main Godown");
  EXPECT_EQ(counter->itemText(1), "Back room");
}

TEST_F(GodownsScreenTest, ChoosingMainGodownRemovesOnlyThisBusinessesCounterChoice) {
  addGodowns();
  // Both choices are stored before the screen is made, so it opens on g1. The value for Shop B is
  // only compared as text later, so no godown row has to exist for it.
  env.preferences().setString(counterGodownKey(kShopA), "g1");
  env.preferences().setString(counterGodownKey(kShopB), "gb");
  auto s = screen();
  auto* counter = s->findChild<QComboBox*>(QStringLiteral("counter-godown"));
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(env.waitFor([&] { return counter->currentText() == "Back room"; }));
  // Emitting the signal by hand reports a choice of entry 0 without moving the drop-down itself.
  // The text checked at the end therefore has to come from the screen's own reaction.
  emit counter->activated(0);
  env.settle();
  // Main Godown is kept as the absence of a stored choice, not as a value of its own.
  EXPECT_EQ(env.preferences().getString(counterGodownKey(kShopA)), std::nullopt);
  EXPECT_EQ(env.preferences().getString(counterGodownKey(kShopB)),
            std::optional<std::string>("gb"));
  counter = s->findChild<QComboBox*>(QStringLiteral("counter-godown"));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->currentText(), "Main Godown");
}

TEST_F(GodownsScreenTest, AGodownAddedElsewhereKeepsTheCounterDropDownItsFocusAndTheCards) {
  addGodowns();
  // Qt gives a widget the keyboard focus only inside the active window, so without this the focus
  // checks could not hold.
  QApplication::setActiveWindow(&page);
  page.show();
  auto s = screen();
  // A QPointer turns null when its widget is deleted, so a drop-down that was replaced is noticed
  // instead of being read after its deletion.
  QPointer<QComboBox> counter = s->findChild<QComboBox*>(QStringLiteral("counter-godown"));
  ASSERT_TRUE(counter);
  ASSERT_TRUE(env.waitFor([&] { return counter->count() == 2; }));
  QPointer<QWidget> back = s->findChild<QWidget*>(QStringLiteral("godown-Back room"));
  ASSERT_TRUE(back);
  counter->setFocus();
  ASSERT_TRUE(counter->hasFocus());
  // Counting starts once the screen is built, so its first widgets do not use up the limit checked
  // below.
  WidgetsMade made;

  // Another counter adds a godown.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO godowns (id, name, kind, is_active) VALUES "
          "('g3', 'Front shop', 'godown', 1)");
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QWidget*>("godown-Front shop") != nullptr; }));
  // The null test comes first so that a deleted drop-down makes the wait fail instead of being
  // dereferenced. Three entries are the main godown, Back room and Front shop.
  ASSERT_TRUE(env.waitFor([&] { return counter && counter->count() == 3; }));
  // The extra time lets a late rebuild happen before the checks that the same widgets are still
  // there.
  env.settle(100);
  ASSERT_TRUE(counter) << "the drop-down was made again";
  EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("counter-godown")), counter.data());
  EXPECT_TRUE(counter->hasFocus());
  EXPECT_EQ(counter->currentText(), "Main Godown");
  ASSERT_TRUE(back);
  EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("godown-Back room")), back.data());
  // A card consists of several widgets, so the limit is above one.
  EXPECT_LT(made.count, 12) << "one new card";
  // Filling the drop-down again must not count as a choice: nothing was stored before, and nothing
  // may be stored now.
  EXPECT_EQ(env.preferences().getString(counterGodownKey(kShopA)), std::nullopt);
}

TEST_F(GodownsScreenTest, WithoutTheStockRightNothingCanBeAddedOrEdited) {
  // The narrower session is published before the screen exists, so the screen is built under it
  // from the start.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  addGodowns();
  auto s = screen();
  EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("godown-add"))->isVisibleTo(s.get()));
  const auto pencils = s->findChildren<QWidget*>(QStringLiteral("godown-edit"));
  // Without at least one pencil the loop would check nothing and the test would pass. The buttons
  // are made even without the right, but stay hidden.
  ASSERT_FALSE(pencils.empty());
  for (auto* pencil : pencils) EXPECT_FALSE(pencil->isVisibleTo(s.get()));
}

// Both forms report to the same callback, so the size of results tells how many saves have
// finished. The first save is refused for its empty name, the second creates a row, and the third
// finds nothing changed.
TEST_F(GodownsScreenTest, TheDialogSavesANewGodownUnderTheFirstFirmAndAnUnchangedEditNothing) {
  auto s = screen();
  std::vector<std::optional<std::string>> results;
  auto record = [&](std::optional<std::string> id) { results.push_back(std::move(id)); };

  auto* form = showGodownForm(s.get(), c, std::nullopt, record);
  form->findChild<QPushButton*>(QStringLiteral("godown-save"))->click();
  env.settle();
  EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("godown-name-error"))->isVisibleTo(form));
  EXPECT_TRUE(outbox().empty());
  QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("godown-name")), "Back room");
  form->findChild<QPushButton*>(QStringLiteral("godown-save"))->click();
  // Exactly one result also shows that the refused click reported nothing.
  ASSERT_TRUE(env.waitFor([&] { return results.size() == 1; }));
  auto ops = outbox();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].entity, "godown");
  EXPECT_EQ(ops[0].opType, "create");
  EXPECT_EQ(results[0], std::optional<std::string>(ops[0].entityId));
  // value() gives the default when the key is absent, so a payload without a firm fails the
  // comparison instead of throwing.
  EXPECT_EQ(nlohmann::json::parse(ops[0].payload).value("firm_id", ""), firstFirmId(kShopA));
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QWidget*>("godown-Back room") != nullptr; }));

  // The godown just saved is the only one in the database, so the first entry is it. The wait for
  // its card ensures that the stored row has come back.
  const auto stored = c.read(allGodownsProvider).value().at(0);
  auto* edit = showGodownForm(s.get(), c, stored, record);
  edit->findChild<QPushButton*>(QStringLiteral("godown-save"))->click();
  ASSERT_TRUE(env.waitFor([&] { return results.size() == 2; }));
  // An edit that changed nothing still calls back, but with no id, and adds no operation to the
  // one already there.
  EXPECT_EQ(results[1], std::nullopt);
  EXPECT_EQ(outbox().size(), 1u);
}

// The edit form holds ten fields and the in-use tick: in Gujarati at 115 % text they are taller
// than the window's 800 points, so they scroll between the title and the buttons.
TEST_F(GodownsScreenTest, TheFormStaysWithinTheWindowInALongLanguageAtALargeTextSize) {
  // The style sheet and the font belong to the whole application. They are kept here and put back
  // at the end, or later tests in the same process would be laid out with the larger text.
  const QString sheet = qApp->styleSheet();
  const QFont font = QApplication::font();
  applyTheme(*qApp, AppTheme::light(AppLook::royal), 1.15);
  addGodowns();
  QWidget gujarati;
  TextScope inGujarati{&gujarati, "gu"};
  gujarati.resize(1280, 800);
  gujarati.show();
  const auto stored = c.read(allGodownsProvider).value().at(0);
  auto* form = showGodownForm(&gujarati, c, stored, [](const std::optional<std::string>&) {});
  env.settle();
  EXPECT_LE(form->height(), 800);
  auto* address = form->findChild<QWidget*>(QStringLiteral("godown-address"));
  auto* scroll = form->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr) << "the fields scroll";
  scroll->ensureWidgetVisible(address);
  // visibleRegion leaves out what the scroll area clips, so a height above zero means that part of
  // the field is really in view.
  EXPECT_TRUE(address->visibleRegion().boundingRect().height() > 0)
      << "the last field is reached by scrolling";
  EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("godown-save"))->isVisible());
  delete form;
  qApp->setStyleSheet(sheet);
  QApplication::setFont(font);
}

}  // namespace
}  // namespace morvane::business_test
