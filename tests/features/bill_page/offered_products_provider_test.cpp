// The bill page's offered products come from the product list the home page's tiles watch:
// with both watched, a change of a product reads the list once, and both show it.
#include "features/bill_page/offered_products_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

#include "app/background/background_runner.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"
#include "features/step_bill/step_bill_fixture.h"

namespace morvane::business_test {
namespace {

using OfferedProductsList = StepBillTest;

bool offers(ProviderContainer& c, std::string_view name) {
  const auto offered = c.read(offeredProductsProvider);
  const auto* list = offered.valueOrNull();
  return list && std::any_of((*list)->products.begin(), (*list)->products.end(),
                             [&](const ItemStock& s) { return s.item.name == name; });
}

bool lists(ProviderContainer& c, std::string_view name) {
  const auto items = c.read(itemsProvider(std::string()));
  const auto* list = items.valueOrNull();
  return list && std::any_of(list->begin(), list->end(),
                             [&](const ItemStock& s) { return s.item.name == name; });
}

TEST_F(OfferedProductsList, OneReadingOfTheProductListServesTheBillPageAndTheHomeTiles) {
  const auto tiles = c.listen(itemsProvider(std::string()), [] {});
  const auto page = c.listen(offeredProductsProvider, [] {});
  ASSERT_TRUE(env.waitFor([&] { return offers(c, "Tea") && lists(c, "Tea"); }));
  env.settle(400);  // earlier work ends before counting starts

  auto db = c.read(databaseProvider);
  std::atomic<int> listReads = 0;
  db->setStatementObserver([&](std::string_view sql) {
    if (sql.starts_with("SELECT it.*, coalesce(")) ++listReads;
  });
  db->execute("UPDATE items SET name = 'Tea leaf' WHERE id = 'tea'");
  ASSERT_TRUE(env.waitFor([&] { return offers(c, "Tea leaf") && lists(c, "Tea leaf"); }));
  env.settle(600);  // room for any other re-run the change starts
  db->setStatementObserver({});
  EXPECT_EQ(listReads, 1);
}

// The bill page alone watches the list; when another business opens, nothing the first
// business sells is offered any more, not even from a list that was being made.
TEST(OfferedProductsOfAnotherBusiness, NoProductOfTheBusinessLeftIsOfferedAfterTheSwitch) {
  const auto user = person("u1", {kShopA, kShopB});
  BusinessEnv env(sessionWith({user}, "u1", shop(kShopA)));
  ProviderContainer& c = env.container();
  ASSERT_TRUE(env.ready());
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
          "('tea', 'Tea', 'pcs', 10000, 1)");
  bool switched = false;
  int teaAfterSwitch = 0;
  const auto page = c.listen(offeredProductsProvider, [&] {
    if (switched && offers(c, "Tea")) ++teaAfterSwitch;
  });
  ASSERT_TRUE(env.waitFor([&] { return offers(c, "Tea"); }));

  env.publish(sessionWith({user}, "u1", shop(kShopB)));
  switched = true;
  ASSERT_TRUE(env.ready());
  ASSERT_TRUE(env.waitFor([&] {
    const auto offered = c.read(offeredProductsProvider);
    return offered.valueOrNull() && (*offered.valueOrNull())->products.empty();
  }));
  env.settle(200);
  EXPECT_EQ(teaAfterSwitch, 0);
  EXPECT_FALSE(offers(c, "Tea"));
}

// A list made in the background and still waiting in the event queue when the business
// closes does not keep the background runner alive: at exit the queue is emptied while
// posting is locked, and a runner going then would wait forever for its own work.
TEST(OfferedProductsOfAClosedBusiness, AListWaitingToBeHandedOverDoesNotKeepTheRunner) {
  std::weak_ptr<BackgroundRunner> runner;
  {
    BusinessEnv env(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
    ProviderContainer& c = env.container();
    ASSERT_TRUE(env.ready());
    runner = c.read(backgroundRunnerProvider);
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
        "('tea', 'Tea', 'pcs', 10000, 1)");
    const auto page = c.listen(offeredProductsProvider, [] {});
    ASSERT_TRUE(env.waitFor([&] { return offers(c, "Tea"); }));
    db->execute("UPDATE items SET name = 'Tea leaf' WHERE id = 'tea'");
    // The new list reaches the provider, which starts making its products...
    ASSERT_TRUE(env.waitFor([&] { return lists(c, "Tea leaf"); }));
    // ...and they are made and queued for the UI thread, which does not turn again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  EXPECT_TRUE(runner.expired());
}

}  // namespace
}  // namespace morvane::business_test
