// The stores of this computer's choices (print settings, price levels, the barcode gun, scale
// labels, reminders, the margin view, the counter godown and the last salesman) write through
// the one queue of preference writes: two quick changes land off the UI thread in the order
// they were made, even when the first write is slow, and a value read back after a write is
// the one just written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/background/preference_writes_provider.h"
#include "app/business/business_test_env.h"
#include "app/sharing/sharing_providers.h"
#include "features/godowns/godowns.h"
#include "features/invoices/margin_providers.h"
#include "features/items/item_prices.h"
#include "features/parties/reminder_store.h"
#include "features/settings/scale_labels.h"
#include "features/staff/salesman.h"
#include "support/slow_first_write_preferences.h"

namespace morvane::business_test {
namespace {

// One store under test: two changes made back to back, and a check that reads the preferences
// directly, so a value held only in a provider's state cannot pass.
struct Case {
  const char* store;
  // The wait in the test ends at this number, so it must change when a store begins to write more
  // or fewer values per change.
  int writes;  // what the two changes write, all told
  std::function<void(ProviderContainer&, const std::shared_ptr<PreferencesStore>&)> twoChanges;
  std::function<bool(const PreferencesStore&)> secondLanded;
};

// Only the copies differ between two such settings, which is enough to tell the first save from
// the second.
PrintSettings withCopies(std::int64_t copies) {
  PrintSettings settings;
  settings.copies = copies;
  return settings;
}

TEST(PreferenceWriteOrder, TwoQuickChangesLandOffTheUiThreadInTheOrderMade) {
  const Case cases[] = {
      {"print settings", 12,
       [](ProviderContainer& c, const auto&) {
         // The 12 writes cover both saves together, so one save stores several values.
         c.notifier(printSettingsProvider).save(withCopies(2));
         c.notifier(printSettingsProvider).save(withCopies(3));
       },
       [](const PreferencesStore& s) { return readPrintSettings(s).copies == 3; }},
      {"price levels", 2,
       [](ProviderContainer& c, const auto& store) {
         // This store is built by hand and has to be given the queue before the first setLevel. It
         // is destroyed when the lambda returns, so writes still waiting then must land without
         // it.
         ItemPrices prices(store);
         prices.writeLevelsThrough(c.read(preferenceWritesProvider));
         prices.setLevel(PriceKind::sale, 1);
         prices.setLevel(PriceKind::sale, 2);
       },
       [](const PreferencesStore& s) {
         return s.getInt(std::string(ItemPrices::kLevelKeyPrefix) + "sale") ==
                std::optional<std::int64_t>(2);
       }},
      {"barcode gun", 2,
       [](ProviderContainer& c, const auto&) {
         // The two values are opposites: if the slow first write landed last, true would remain.
         c.notifier(barcodeScannerProvider).set(true);
         c.notifier(barcodeScannerProvider).set(false);
       },
       [](const PreferencesStore& s) {
         // Compared with a stored false, so a missing key fails the check too.
         return s.getBool(kBarcodeScannerKey) == std::optional<bool>(false);
       }},
      {"scale labels", 2,
       [](ProviderContainer& c, const auto&) {
         c.notifier(scaleFormatProvider).set(ScaleFormat{"20", 5, ScaleValue::weight});
         // Choosing no format removes the key, and the removal counts as a write, which makes two
         // in all.
         c.notifier(scaleFormatProvider).set(std::nullopt);
       },
       [](const PreferencesStore& s) { return !s.contains(kScaleLabelsKey); }},
      {"reminders", 2,
       [](ProviderContainer& c, const auto&) {
         // Both dates belong to the same party and so to the same key; the later one has to
         // replace the earlier.
         rememberReminded(c, "c1", "2025-04-01");
         rememberReminded(c, "c1", "2025-04-02");
       },
       [](const PreferencesStore& s) {
         return s.getString(RemindedStore::keyOf("c1")) == std::optional<std::string>("2025-04-02");
       }},
      {"margin view", 2,
       [](ProviderContainer& c, const auto&) {
         // Two toggles lead back to the start. The stored true means the view began as shown and
         // went to false and back; writes in the wrong order would leave false.
         c.notifier(showMarginsProvider).toggle();
         c.notifier(showMarginsProvider).toggle();
       },
       [](const PreferencesStore& s) {
         return s.getBool(kShowMarginKey) == std::optional<bool>(true);
       }},
      {"counter godown", 2,
       [](ProviderContainer& c, const auto&) {
         c.notifier(counterGodownProvider).set("g1");
         // Clearing the choice removes the key, which is kept per shop; the check uses the shop
         // that the session has open.
         c.notifier(counterGodownProvider).set(std::nullopt);
       },
       [](const PreferencesStore& s) { return !s.contains(counterGodownKey(kShopA)); }},
      {"last salesman", 2,
       [](ProviderContainer& c, const auto&) {
         c.notifier(lastSalesmanProvider).set("s1");
         c.notifier(lastSalesmanProvider).set("s2");
       },
       [](const PreferencesStore& s) {
         return s.getString(kLastSalesmanKey) == std::optional<std::string>("s2");
       }},
  };
  for (const Case& c : cases) {
    // A new store for each case, so that every case meets the slow first write and counts from
    // zero.
    auto store = std::make_shared<SlowFirstWritePreferences>();
    // The test keeps the concrete type to read its counters, while the override passes the same
    // store as the base type the provider holds.
    BusinessEnv env(
        sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
        {overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(store))});
    c.twoChanges(env.container(), store);
    ASSERT_TRUE(env.waitFor([&] { return store->writes() == c.writes; })) << c.store;
    // The wait ends as soon as the count is reached; this pause lets a surplus write appear before
    // the count is compared again.
    env.settle(50);
    EXPECT_EQ(store->writes(), c.writes) << c.store;
    EXPECT_TRUE(c.secondLanded(*store)) << c.store << ": the later change stays";
    EXPECT_EQ(store->writesOnUiThread(), 0) << c.store;
  }
}

TEST(PreferenceWriteOrder, AReminderDateReadBackAfterItsWriteIsTheOneJustWritten) {
  auto store = std::make_shared<SlowFirstWritePreferences>();
  BusinessEnv env(
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(store))});
  auto& c = env.container();
  std::vector<std::optional<std::string>> shown;
  const Subscription watching = c.listen(lastRemindedProvider("c1"), [&] {
    const auto stored = c.read(lastRemindedProvider("c1"));
    // States that hold no value are skipped, so the list collects only dates that were actually
    // read, including an empty one.
    if (const auto* date = stored.valueOrNull()) shown.push_back(*date);
  });
  // Made after the listener is in place, so the value that follows the write is seen.
  rememberReminded(c, "c1", "2025-04-02");
  ASSERT_TRUE(env.waitFor([&] { return !shown.empty(); }));
  env.settle(50);
  // Exactly one entry is expected: a read that ran ahead of the slow write would have found no
  // date and added an empty entry.
  EXPECT_EQ(shown, (std::vector<std::optional<std::string>>{"2025-04-02"}))
      << "never the date from before the write";
}

}  // namespace
}  // namespace morvane::business_test
