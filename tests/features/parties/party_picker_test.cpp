// The party picker over the live party list: its title, the add row by the user's
// rights, Enter taking the first match, and a long list that a payment for one party
// leaves where it was while a tap on a row chooses it.
#include "features/parties/party_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/party_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Opens the party picker over a business with two parties and drives it by typing, Enter and
// clicks. The callback given to the picker stores its result in the fixture, where the tests wait
// for it or check that it is still missing. The list is filled from live data, so a test waits for
// the rows it needs before it presses a key or compares anything.
class PartyPickerTest : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA))};
  // Refers into env, which therefore has to be declared before it.
  ProviderContainer& c = env.container();
  QWidget page;
  // Holds the page and sets its language, so the titles can be compared as English text. It is
  // declared after the page and so goes first.
  TextScope scope{&page, "en"};
  // The outer optional tells whether the picker has answered at all, the inner one what it
  // answered. An answer without a value can thus be told from no answer yet.
  std::optional<std::optional<std::string>> answer;
  std::string ram, raju;

  // The names differ in the case of their first letter, yet Raju comes before ram lal in name
  // order. The input is reused, with only the name changed.
  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name) VALUES (?, 'Shop A')", {std::string(kShopA)});
    PartyInput in;
    in.name = "Raju";
    raju = c.read(repositoryProvider)->addParty(in);
    in.name = "ram lal";
    ram = c.read(repositoryProvider)->addParty(in);
  }
  // The flag chooses the direction of the money: true asks who it is from, false who was paid.
  PartyPicker* open(bool isIn) {
    return showPartyPicker(&page, c, isIn, [this](auto result) { answer = result; });
  }
};

TEST_F(PartyPickerTest, EnterTakesTheFirstPartyInNameOrderAndNothingWithoutAMatch) {
  auto* picker = open(true);
  EXPECT_EQ(picker->windowTitle(), "Who is it from?");
  auto* search = picker->findChild<QLineEdit*>("pick-search");
  search->setText("zz");
  // The list must have been read before Enter is pressed; otherwise the key could do nothing just
  // because no parties were there yet.
  ASSERT_TRUE(env.waitFor([&] { return picker->model().parties().has_value(); }));
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_FALSE(answer.has_value()) << "no match: the picker stays";
  // Capitals must match both "Raju" and "ram lal", so the search ignores case. Enter then has two
  // candidates and takes the first by name.
  search->setText("RA");
  ASSERT_TRUE(env.waitFor([&] {
    const auto& list = picker->model().parties();
    return list && list->size() == 2;
  }));
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, raju);
}

// The add row is offered even though "ram lal" is already listed, and its answer carries the text
// just as it was typed, capitals included.
TEST_F(PartyPickerTest, TheAddRowCarriesTheSearchAndNeedsARightToAdd) {
  auto* picker = open(false);
  EXPECT_EQ(picker->windowTitle(), "Who did you pay?");
  picker->findChild<QLineEdit*>("pick-search")->setText("Ram Lal");
  QTest::mouseClick(picker->findChild<QPushButton*>("pick-add-party"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, addPartyRequest("Ram Lal"));

  // This is a copy of the session, so changing the rights has no effect until it is published.
  auto s = env.session();
  s.users[0].rights[kShopA] = {"reports"};
  env.publish(s);
  env.settle();
  EXPECT_EQ(open(true)->findChild<QPushButton*>("pick-add-party"), nullptr);
}

// The 3000 added parties all match "Party" while the two from SetUp do not, which is why exactly
// 3000 rows are awaited. Number 7 becomes id p7, title "Party 0007" and phone "987".
TEST_F(PartyPickerTest, APaymentLeavesALongListItsScrollCurrentRowAndSearch) {
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
          "INSERT INTO parties (id, name, phone) "
          "SELECT 'p' || i, printf('Party %04d', i), '98' || i FROM n");
  page.show();
  QApplication::setActiveWindow(&page);
  auto* picker = open(true);
  picker->resize(400, 420);
  QApplication::setActiveWindow(picker);
  auto* search = picker->findChild<QLineEdit*>("pick-search");
  QTest::keyClicks(search, "Party");
  auto* rows = picker->findChild<FaceList*>("pick-list");
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(env.waitFor([&] { return rows->faces()->rowCount() == 3000; }));
  EXPECT_EQ(faceOf(rows, "p7").title, "Party 0007");
  EXPECT_EQ(faceOf(rows, "p7").lines, std::vector<QString>{"987"});
  EXPECT_EQ(faceOf(rows, "p7").figure, "₹0.00");
  EXPECT_LT(picker->findChildren<QWidget*>().size(), 100);

  QScrollBar* bar = picker->findChild<QScrollArea*>()->verticalScrollBar();
  // The range has to exceed the value set below, or the scroll bar would clamp it.
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 50000; }));
  rows->setCurrentIndex(rows->faces()->indexOf("p1500"));
  // Set after the current row, so the position compared later is 40000 whatever choosing the row
  // did to the scroll.
  bar->setValue(40000);
  QSignalSpy resets(rows->faces(), &QAbstractItemModel::modelReset);
  {
    WidgetsMade made;
    // A payment lands through another connection, as a synced one would.
    c.read(repositoryProvider)->receivePayment(50000, std::nullopt, "cash", "p2");
    // The figure of p2 starts at zero, so a change shows that the payment has reached this very
    // list. The checks for a kept scroll position and current row mean something only after that.
    ASSERT_TRUE(env.waitFor([&] { return faceOf(rows, "p2").figure != "₹0.00"; }));
    env.settle(300);
    EXPECT_LT(made.count, 20);
  }
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(bar->value(), 40000);
  EXPECT_EQ(rows->currentKey(), "p1500");
  EXPECT_EQ(search->text(), "Party");
  EXPECT_TRUE(search->hasFocus());
  EXPECT_FALSE(answer.has_value());

  // The same list must still react after the update: a tap on a row answers with that party's id.
  tapRow(rows, "p1500");
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, std::optional<std::string>("p1500"));
}

}  // namespace
}  // namespace morvane::business_test
