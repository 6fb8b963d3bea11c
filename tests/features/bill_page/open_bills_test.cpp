// The open bills: tab numbers per kind, the cash default, which tab is shown after a
// close, and that they go with the business and the person who typed them.
#include "features/bill_page/open_bills.h"

#include <gtest/gtest.h>

#include "app/business/business_test_env.h"

namespace morvane::business_test {
namespace {

// Works the list of open bills through its provider in a test business, covering tab numbers, the
// cash default, the shown tab and the list's life across sessions. Changes go through the notifier
// that bills() returns, while numbers() reads the published list. The tests on sessions publish a
// changed copy of the current one and look at which bills are left.
class OpenBillsTest : public ::testing::Test {
 protected:
  // Must stay declared before env, which is built from it, as c in turn comes from env: members
  // are initialised in the order they are declared.
  Session base =
      sessionWith({person("u1", {kShopA, kShopB}), person("u2", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();

  // Reads the provider before asking for its notifier, and does so on each call, so a test that
  // has published another session does not go on with a reference from before.
  OpenBills& bills() {
    c.read(openBillsProvider);
    return c.notifier(openBillsProvider);
  }
  std::vector<int> numbers() {
    std::vector<int> out;
    for (const auto& b : c.read(openBillsProvider)) out.push_back(b->number);
    return out;
  }
};

TEST_F(OpenBillsTest, TabNumbersAreTheLowestFreeOfTheirKind) {
  for (int i = 0; i < 3; ++i) bills().open(std::nullopt, "sale");
  bills().close(*bills().bills()[1]);
  // Closing the second of three leaves 1 and 3, so 2 is free again. The new bill still goes to the
  // end of the list, and a quotation counts from 1 on its own.
  EXPECT_EQ(bills().open(std::nullopt, "sale")->number, 2);
  EXPECT_EQ(bills().open(std::nullopt, "quotation")->number, 1);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 2, 1}));
  EXPECT_EQ(bills().activeIndex(), 3) << "the bill opened last is shown";
}

TEST_F(OpenBillsTest, ASaleWithoutAPartyIsACashBill) {
  struct Case {
    const char* kind;
    std::optional<std::string> party;
    std::optional<bool> cash;
    bool expected;
  };
  // With no cash value given, only a sale without a party is cash; a given value wins over that,
  // as the last two cases show.
  const Case cases[] = {
      {"sale", std::nullopt, std::nullopt, true},
      {"sale", std::string("p1"), std::nullopt, false},
      {"purchase", std::nullopt, std::nullopt, false},
      {"quotation", std::nullopt, std::nullopt, false},
      {"sale", std::nullopt, false, false},
      {"sale", std::string("p1"), true, true},
  };
  for (const auto& k : cases) {
    const auto bill = bills().open(k.cash, k.kind, std::nullopt, k.party);
    EXPECT_EQ(bill->cash, k.expected) << k.kind << " " << k.party.value_or("-");
    EXPECT_EQ(bill->partyId, k.party);
  }
}

TEST_F(OpenBillsTest, ClosingATabKeepsTheShownBillOrShowsTheOneBefore) {
  for (int i = 0; i < 3; ++i) bills().open(std::nullopt, "sale");
  // A plain pointer used to recognise the bill, which the list keeps alive until it is closed
  // below.
  const BillDraft* second = bills().bills()[1].get();
  bills().close(bills().active());
  EXPECT_EQ(&bills().active(), second) << "the closed last tab shows the one before";

  bills().close(*bills().bills()[0]);
  EXPECT_EQ(&bills().active(), second) << "a tab before the shown one keeps it shown";
  bills().close(*second);
  EXPECT_TRUE(bills().bills().empty());
  EXPECT_EQ(bills().activePtr(), nullptr);
}

TEST_F(OpenBillsTest, EveryChangePublishesANewList) {
  int published = 0;
  auto watch = c.listen(openBillsProvider, [&] { ++published; });
  auto bill = bills().open(std::nullopt, "sale");
  bills().touch();
  // The only bill is already the shown one, yet selecting it publishes too, which makes four with
  // open, touch and close.
  bills().select(0);
  bills().close(*bill);
  EXPECT_EQ(published, 4);
}

TEST_F(OpenBillsTest, BillsGoWithTheBusinessAndWithAnotherPerson) {
  bills().open(std::nullopt, "sale");
  auto s = env.session();
  s.locked = true;
  env.publish(s);
  s.locked = false;
  env.publish(s);
  EXPECT_EQ(bills().bills().size(), 1u) << "the same person locking and unlocking keeps them";

  s.business = shop(kShopB);
  env.publish(s);
  EXPECT_TRUE(bills().bills().empty()) << "another business";

  s.business = shop(kShopA);
  env.publish(s);
  // The switch of business emptied the list, so a new bill is needed for the change of person to
  // have something to remove.
  bills().open(std::nullopt, "sale");
  s.activeUserId = "u2";
  env.publish(s);
  EXPECT_TRUE(bills().bills().empty()) << "another person";
}

}  // namespace
}  // namespace morvane::business_test
