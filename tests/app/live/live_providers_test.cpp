// Live lists over the open business: they follow every commit, and document lists keep
// to the person's own documents and allowed firms.
#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/document_providers.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"

namespace morvane::business_test {
namespace {

// Checks that lists read from the container catch up with bills, rows and session changes made
// after they were first read. Each test changes the database, the repository or the session, then
// waits until the list has the expected size, since new contents need not be there at once. The
// shop has two people: become switches between them and replaces their rights by publishing a
// changed session, which is how the document lists are made to narrow or widen.
class LiveLists : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA}), person("u2", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
  }
  template <class X>
  std::optional<std::size_t> sizeOf(const X& provider) {
    const auto value = c.read(provider);
    // A list that has not loaded gives nullopt, not 0, so waiting for size 0 passes only on a list
    // that has arrived and is empty.
    if (!value.hasValue()) return std::nullopt;
    return value.value().size();
  }
  template <class X>
  bool waitForSize(const X& provider, std::size_t n) {
    return env.waitFor([&] { return sizeOf(provider) == n; });
  }
  void become(const std::string& userId, UserGrid grid) {
    // Works on a copy, and nothing changes until it is published. Only this shop's grid is
    // replaced, and the person's rights in it are replaced whole, not merged.
    auto s = env.session();
    s.activeUserId = userId;
    for (auto& u : s.users)
      if (u.id == userId) u.grids[kShopA] = grid;
    env.publish(s);
  }
};

TEST_F(LiveLists, TheDocumentListFollowsSavedBillsAndHidesOthersFromAnOwnOnlyPerson) {
  ASSERT_TRUE(waitForSize(documentsProvider("sale"), 0));
  c.read(repositoryProvider)->createBill({soap()});
  ASSERT_TRUE(waitForSize(documentsProvider("sale"), 1)) << "re-delivered after the save";

  become("u2", UserGrid(std::nullopt, "own", std::nullopt, {}));
  ASSERT_TRUE(waitForSize(documentsProvider("sale"), 0)) << "u1's bill is hidden";
  c.read(repositoryProvider)->createBill({soap()});
  ASSERT_TRUE(waitForSize(documentsProvider("sale"), 1));
  // The size alone could not tell the two bills apart, as either one by itself gives 1; the
  // creator shows that it is u2's own.
  EXPECT_EQ(c.read(documentsProvider("sale")).value().front().invoice.createdBy,
            std::optional<std::string>("u2"));
  EXPECT_TRUE(waitForSize(filteredDocumentsProvider(DocumentFilter{"sale"}), 1));
  EXPECT_TRUE(waitForSize(billsProvider(std::nullopt), 1)) << "a party's bills are limited too";
}

TEST_F(LiveLists, ABillWithoutAFirmBelongsToTheFirstFirm) {
  c.read(repositoryProvider)->createBill({soap()});
  ASSERT_TRUE(waitForSize(documentsProvider("sale"), 1));
  struct Case {
    std::vector<std::string> allowed;
    std::size_t seen;
  };
  // The bill names no firm, so allowing only f2 hides it and adding the first firm brings it back.
  // The list starts at 1 and goes to 0, then 1, so each wait needs a real change and cannot pass
  // on the size left by the step before.
  for (const auto& k : {Case{{"f2"}, 0}, Case{{firstFirmId(kShopA), "f2"}, 1}}) {
    become("u1", UserGrid(std::nullopt, "all", k.allowed, {}));
    EXPECT_TRUE(waitForSize(documentsProvider("sale"), k.seen)) << k.allowed.size();
  }
}

TEST_F(LiveLists, TheCancelledListHoldsCancelledSaleBillsOnly) {
  c.read(databaseProvider)->execute("INSERT INTO parties (id, name) VALUES ('p1', 'Supplier')");
  auto repository = c.read(repositoryProvider);
  const std::string sale = repository->createBill({soap()});
  BillOptions purchase;
  purchase.type = "purchase";
  purchase.partyId = "p1";
  const std::string bought = repository->createBill({soap()}, purchase);
  // Both bills are cancelled before the list is first read, so a list that also took purchases
  // would hold 2.
  repository->cancelBill(sale, "wrong");
  repository->cancelBill(bought, "wrong");
  ASSERT_TRUE(waitForSize(documentsProvider("cancelled"), 1));
  EXPECT_EQ(c.read(documentsProvider("cancelled")).value().front().invoice.id, sale);
}

TEST_F(LiveLists, SellableItemsLeaveOutVariantParents) {
  auto db = c.read(databaseProvider);
  // Having an option name makes the shirt a variant parent; the soap has none and stays sellable.
  db->execute("INSERT INTO items (id, name, option_1) VALUES ('shirt', 'Shirt', 'Size')");
  db->execute("INSERT INTO items (id, name) VALUES ('soap', 'Soap')");
  ASSERT_TRUE(env.waitFor([&] {
    const auto items = c.read(sellableItemsProvider);
    return items.hasValue() && items.value().size() == 1;
  }));
  EXPECT_EQ(c.read(sellableItemsProvider).value().front().item.id, "soap");
}

TEST_F(LiveLists, PartyListPricesAppearWithTheFirstPriceListUnlessSwitchedOff) {
  EXPECT_FALSE(c.read(partyPricesOnProvider));
  c.read(databaseProvider)->execute("INSERT INTO price_lists (id, name) VALUES ('l1', 'Trade')");
  ASSERT_TRUE(env.waitFor([&] { return c.read(partyPricesOnProvider); }));

  // The price list row stays in place, so it is the setting alone that turns the prices off again.
  c.read(databaseProvider)
      ->execute("UPDATE business SET item_settings = '{\"party_prices\":false}' WHERE id = ?",
                {std::string(kShopA)});
  ASSERT_TRUE(env.waitFor([&] { return !c.read(partyPricesOnProvider); }));
  // Even when switched off, the provider still delivers a loaded, empty list; one that stayed
  // without a value would fail this wait.
  EXPECT_TRUE(waitForSize(partyListPricesProvider(std::string("p1")), 0));
}

}  // namespace
}  // namespace morvane::business_test
