// The party list on an in-memory business, offscreen: the live search, the chips over the
// rows, opening a party, the buttons on a computer that may not write, and a long list
// that a bill for one party leaves where it was.
#include "features/parties/party_list_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/business/repository_provider.h"
#include "app/live/party_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "features/parties/party_shop_fixture.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// A router of two stand-in pages, to see where a tap goes.
std::shared_ptr<Router> twoPageRouter() {
  std::vector<Route> routes(2);
  routes[0].pattern = "/";
  routes[1].pattern = "/party/:id";
  // Each page is a blank widget, as the tests look at the router's current path and not at what is
  // drawn.
  for (auto& r : routes) r.build = [](const RouteState&) -> QWidget* { return new QWidget; };
  return std::make_shared<Router>(std::move(routes),
                                  [](std::string_view) { return std::optional<std::string>(); });
}

// Fixture with a router that the tests can read back and three stored parties: one to collect
// from, one to pay and one at zero. Rows are changed through the repository or plain SQL, and the
// screen is expected to follow through its live providers.
class PartyListScreenTest : public PartyShopTest {
 protected:
  PartyListScreenTest()
      : PartyShopTest({"billing", "parties"}, "{}",
                      {overrideWithValue(routerProvider, twoPageRouter())}) {}

  void SetUp() override {
    PartyShopTest::SetUp();
    add("Ravi", 50000, "Retail");
    add("Asha", -20000, std::nullopt);
    add("Kavita", 0, "Retail");
  }
  // The opening amount is in paise and signed: 50000 is ₹500 to get and -20000 is ₹200 to give.
  void add(const std::string& name, std::int64_t opening, std::optional<std::string> category) {
    PartyInput in;
    in.name = name;
    in.openingYouGetPaise = opening;
    in.category = std::move(category);
    c.read(repositoryProvider)->addParty(in);
  }
  // Gives the titles the user can see, in order. When the row list is hidden inside the screen, as
  // in the empty state, the answer is empty whatever the list still holds.
  static std::vector<std::string> shown(const PartiesScreen* screen) {
    if (!screen->rows()->isVisibleTo(screen)) return {};
    return faceTitles(screen->rows());
  }
  // Returns null without failing the test when the widget isn't there, so it can be polled inside
  // waitFor until a chip appears.
  template <class W = QPushButton>
  W* find(QWidget* in, const char* key) {
    return in->findChild<W*>(QLatin1String(key));
  }
};

TEST_F(PartyListScreenTest, SearchAndChipsNarrowTheLiveRows) {
  PartiesScreen screen(c, &page);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3; }));
  // The order is by name. The parties were added as Ravi, Asha, Kavita.
  EXPECT_EQ(shown(&screen), (std::vector<std::string>{"Asha", "Kavita", "Ravi"}));
  // The search ignores case and matches inside the name: "AV" finds Kavita and Ravi but not Asha.
  find<QLineEdit>(&screen, "parties-search")->setText("AV");
  EXPECT_TRUE(env.waitFor([&] {
    return shown(&screen) == std::vector<std::string>{"Kavita", "Ravi"};
  }));
  QPushButton* retail = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (retail = find(&screen, "parties-category-Retail")); }));
  // The filters add up. Of the two names left by the search, Ravi has a balance above zero and
  // Kavita is at zero, so just Ravi stays.
  find(&screen, "parties-filter-1")->click();
  // New rows show once the event loop has run.
  EXPECT_TRUE(env.waitFor([&] { return shown(&screen) == std::vector<std::string>{"Ravi"}; }));
  EXPECT_TRUE(find(&screen, "parties-filter-1")->isChecked());
  EXPECT_FALSE(find(&screen, "parties-over-limit")->isVisibleTo(&screen)) << "no party has a limit";
  // Asha is the one party with a balance below zero, but the search still excludes her, so nothing
  // is left and the empty text appears.
  find(&screen, "parties-filter--1")->click();
  EXPECT_TRUE(env.waitFor([&] { return screen.findChild<QWidget*>("parties-empty") != nullptr; }));
  EXPECT_TRUE(shown(&screen).empty());

  find(&screen, "parties-filter-0")->click();
  // The search is still "AV" here, so the new party must pass the filter on its way into the live
  // list.
  add("Mavi", 100, std::nullopt);
  EXPECT_TRUE(env.waitFor([&] {
    return shown(&screen) == std::vector<std::string>{"Kavita", "Mavi", "Ravi"};
  }));
}

TEST_F(PartyListScreenTest, AFocusedChipStaysTheSameButtonWithTheFocusThroughTypingAndALiveChange) {
  // Qt gives a widget keyboard focus only inside the active window, so without this hasFocus()
  // would be false from the start.
  QApplication::setActiveWindow(&page);
  PartiesScreen screen(c, &page);
  screen.show();
  QPushButton* retail = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (retail = find(&screen, "parties-category-Retail")); }));
  QPushButton* get = find(&screen, "parties-filter-1");
  retail->setFocus();
  ASSERT_TRUE(retail->hasFocus());
  // Counting starts after the screen and its first chips exist, so the limit below covers only
  // what typing and the new party cause.
  WidgetsMade made;

  // QTest sends the keys straight to the search box, so the focus stays on the chip. All three
  // names contain an "a", so the rows stay at three.
  QTest::keyClicks(find<QLineEdit>(&screen, "parties-search"), "a");
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3; }));
  add("Mohan", 0, "Wholesale");
  QPushButton* wholesale = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (wholesale = find(&screen, "parties-category-Wholesale")); }));
  env.settle(300);
  // The pointers are compared, because a rebuilt chip with the same name would look right but
  // would have lost the focus.
  ASSERT_EQ(find(&screen, "parties-category-Retail"), retail);
  ASSERT_EQ(find(&screen, "parties-filter-1"), get);
  EXPECT_TRUE(retail->hasFocus());
  EXPECT_EQ(find<QLineEdit>(&screen, "parties-search")->text(), "a");
  EXPECT_LT(made.count, 20) << "only the new category's chip is made";
}

TEST_F(PartyListScreenTest, TappingARowOpensThePartyPage) {
  PartiesScreen screen(c, &page);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3; }));
  // The repository made the party's id, so the test finds it through the row's title and then uses
  // it as the key for the tap.
  std::string asha;
  for (const RowFace& face : screen.rows()->faces()->rows())
    if (face.title == "Asha") asha = face.key;
  ASSERT_FALSE(asha.empty());
  // The balance is -20000 paise. The caption carries the direction and the figure has no minus
  // sign.
  EXPECT_EQ(faceOf(screen.rows(), asha).caption, "You'll give");
  EXPECT_EQ(faceOf(screen.rows(), asha).figure, "₹200.00");
  tapRow(screen.rows(), asha);
  EXPECT_EQ(c.read(routerProvider)->currentPath(), "/party/" + asha);
}

TEST_F(PartyListScreenTest, ButtonsFollowRightsAndWritePermission) {
  PartiesScreen screen(c, &page);
  screen.show();
  EXPECT_TRUE(find(&screen, "parties-add")->isVisibleTo(&screen));
  EXPECT_TRUE(find(&screen, "parties-import")->isVisibleTo(&screen));
  EXPECT_TRUE(find(&screen, "open-reminders")->isVisibleTo(&screen));
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  // Wait for the button that should go, then check the one that should stay. In the other order
  // the check could pass on the screen as it was before the new session.
  ASSERT_TRUE(env.waitFor([&] { return !find(&screen, "parties-import")->isVisibleTo(&screen); }));
  EXPECT_TRUE(find(&screen, "parties-add")->isVisibleTo(&screen));
  // The parties right is given back in the same step that takes write permission away, so the
  // missing buttons can be due only to the permission.
  env.publish(
      sessionWith({person("u1", {kShopA}, {"billing", "parties"})}, "u1", shop(kShopA, false)));
  ASSERT_TRUE(env.waitFor([&] { return !find(&screen, "parties-add")->isVisibleTo(&screen); }));
  EXPECT_FALSE(find(&screen, "parties-import")->isVisibleTo(&screen));
  EXPECT_TRUE(find(&screen, "open-reminders")->isVisibleTo(&screen));
}

TEST_F(PartyListScreenTest, ABillForAnotherPartyLeavesALongListItsScrollCurrentRowAndSearch) {
  // One statement adds p1 to p3000. The padded numbers make the order by name the same as the
  // order by number, with "Party 0002" before "Party 0010".
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
          "INSERT INTO parties (id, name) SELECT 'p' || i, printf('Party %04d', i) FROM n");
  QApplication::setActiveWindow(&page);
  PartiesScreen screen(c, &page);
  screen.resize(900, 700);
  screen.show();
  auto* search = find<QLineEdit>(&screen, "parties-search");
  search->setFocus();
  QTest::keyClicks(search, "Party");
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3000; }));
  // There are 3000 rows but under 200 widgets, so the rows can't be widgets of their own.
  EXPECT_LT(screen.findChildren<QWidget*>().size(), 200);

  auto* scroll = screen.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A scroll bar clamps its value to its maximum, so the range must have grown past 40000 before
  // that position can be set.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 50000; }));
  // The current row is set before the scroll position, so any scrolling it causes is overridden by
  // the next line.
  screen.rows()->setCurrentIndex(screen.rows()->faces()->indexOf("p1500"));
  scroll->verticalScrollBar()->setValue(40000);
  QSignalSpy resets(screen.rows()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // A bill lands through another connection, as a synced sale would.
  BillOptions options;
  // p2 is near the top of the list, well away from the current row p1500.
  options.partyId = "p2";
  c.read(repositoryProvider)->createBill({soap()}, options);
  // p2 has no opening balance and its figure is blank, so a figure appearing shows that the bill
  // has reached the list.
  ASSERT_TRUE(env.waitFor([&] { return !faceOf(screen.rows(), "p2").figure.isEmpty(); }));
  env.settle(300);
  // A model reset makes a view forget its current row, so the change must arrive as an update to
  // the row concerned.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 40000);
  EXPECT_EQ(screen.rows()->currentKey(), "p1500");
  EXPECT_EQ(search->text(), "Party");
  EXPECT_TRUE(search->hasFocus());
  EXPECT_LT(made.count, 100);
  EXPECT_LT(screen.findChildren<QWidget*>().size(), 200);
}

TEST_F(PartyListScreenTest, AHiddenListDrawsNothingOnALiveChangeAndCatchesUpWhenShown) {
  PartiesScreen screen(c, &page);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3; }));
  // As under a page pushed over it.
  screen.hide();
  QAbstractItemModel* faces = screen.rows()->faces();
  QSignalSpy resets(faces, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(faces, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(faces, &QAbstractItemModel::dataChanged);
  WidgetsMade made(&screen);

  add("Zoya", 1000, "Wholesale");
  // The wait is on the provider and not the screen, since the screen is expected not to move. It
  // proves the fourth party was there to be drawn before the counts are checked.
  ASSERT_TRUE(env.waitFor([&] {
    const auto value = c.read(partiesProvider(std::string()));
    return value.valueOrNull() && value.valueOrNull()->size() == 4;
  }));
  env.settle(100);
  EXPECT_EQ(resets.count() + inserted.count() + changed.count(), 0);
  EXPECT_EQ(made.count, 0);
  EXPECT_EQ(faceTitles(screen.rows()), (std::vector<std::string>{"Asha", "Kavita", "Ravi"}));

  screen.show();
  // There is no wait here: the rows must be up to date as soon as show() returns, or the user
  // would see the old list for a moment.
  EXPECT_EQ(shown(&screen), (std::vector<std::string>{"Asha", "Kavita", "Ravi", "Zoya"}));
  EXPECT_NE(find(&screen, "parties-category-Wholesale"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
