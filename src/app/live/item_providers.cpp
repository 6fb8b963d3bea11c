// The reservations are a one-time read; a live query over the document tables runs it
// again on the database worker after each change of them.
#include "app/live/item_providers.h"

#include <algorithm>

#include "app/business/product_settings_providers.h"
#include "app/live/live_family.h"

namespace morvane {

const Family<StreamProvider<std::vector<ItemStock>>, std::string> itemsProvider =
    liveFamily<std::vector<ItemStock>, std::string>(
        "itemsProvider",
        [](Ref&, const Queries& q, const std::string& search) { return q.items(search); });

// Derives from the empty-search member of itemsProvider instead of running a query of its own, so
// both hold the same reading and a change there rebuilds this list.
const Provider<AsyncValue<std::vector<ItemStock>>> sellableItemsProvider(
    "sellableItemsProvider",
    [](Ref& ref) {
      const auto all = ref.watch(itemsProvider(std::string()));
      const auto* items = all.valueOrNull();
      // Without a value, the whole AsyncValue is passed on, so watchers see the same loading or
      // failed state instead of an empty list that would look like "no products".
      if (!items) return all;
      return AsyncValue<std::vector<ItemStock>>::data(sellableOf(*items));
    },
    Retention::released);

std::vector<ItemStock> sellableOf(const std::vector<ItemStock>& items) {
  std::vector<ItemStock> sellable;
  // A product stays when its option1 is absent or empty; any text there marks a variant parent. Of
  // three items with option1 absent, "" and "Size", the first two are kept. copy_if keeps the
  // input order.
  std::copy_if(items.begin(), items.end(), std::back_inserter(sellable),
               [](const ItemStock& s) { return !s.item.option1 || s.item.option1->empty(); });
  return sellable;
}

const Family<StreamProvider<std::vector<BatchStock>>, std::string> batchesProvider =
    liveFamily<std::vector<BatchStock>, std::string>(
        "batchesProvider", [](Ref& ref, const Queries& q, const std::string& itemId) {
          // Select narrows the watch to this one switch, so changes of other product settings
          // leave the listening alone. The order is fixed when the query is made, so flipping the
          // switch has to build the member again.
          const bool oldestFirst = ref.select(productSettingsProvider, [](const auto& settings) {
            return settings.on("batch_oldest_first");
          });
          return q.batches(itemId, oldestFirst);
        });

const Family<StreamProvider<std::vector<ExpiringBatch>>, std::string> expiringBatchesProvider =
    liveFamily<std::vector<ExpiringBatch>, std::string>(
        "expiringBatchesProvider",
        [](Ref&, const Queries& q, const std::string& day) { return q.expiringBatches(day); });

const Family<StreamProvider<std::vector<std::string>>, std::string> serialsInStockProvider =
    liveFamily<std::vector<std::string>, std::string>(
        "serialsInStockProvider",
        [](Ref&, const Queries& q, const std::string& itemId) { return q.serialsInStock(itemId); });

// The whole filter is the family key, compared field by field: two pages share a listening only
// when both the search text and the item id are equal. An absent itemId and an empty one are
// different keys.
const Family<StreamProvider<std::vector<SerialMove>>, SerialHistoryFilter> serialHistoryProvider =
    liveFamily<std::vector<SerialMove>, SerialHistoryFilter>(
        "serialHistoryProvider", [](Ref&, const Queries& q, const SerialHistoryFilter& f) {
          return q.serialHistory(f.search, f.itemId);
        });

const StreamProvider<std::vector<SerialProblem>> serialProblemsProvider =
    liveStream<std::vector<SerialProblem>>(
        "serialProblemsProvider", [](Ref&, const Queries& q) { return q.serialProblems(); });

const StreamProvider<std::vector<std::string>> brandsProvider =
    liveStream<std::vector<std::string>>("brandsProvider",
                                         [](Ref&, const Queries& q) { return q.brands(); });

const Family<StreamProvider<std::vector<std::string>>, std::string> categoriesProvider =
    liveFamily<std::vector<std::string>, std::string>(
        "categoriesProvider",
        [](Ref&, const Queries& q, const std::string& table) { return q.categories(table); });

const Family<StreamProvider<std::vector<Reservation>>, std::string> reservationsProvider =
    liveFamily<std::vector<Reservation>, std::string>(
        "reservationsProvider", [](Ref&, const Queries& q, const std::string& itemId) {
          // The read runs later and repeatedly on the database worker, after this function has
          // returned, so q and itemId are captured as copies; references would dangle. Only
          // changes of the two named tables run it again, so a table newly read by the query must
          // be added here.
          return LiveQuery<std::vector<Reservation>>(
              q.database(), {"invoices", "invoice_lines"},
              [q, itemId] { return q.reservations(std::nullopt, itemId); });
        });

const StreamProvider<std::map<std::string, std::int64_t>> averageCostsProvider =
    liveStream<std::map<std::string, std::int64_t>>(
        "averageCostsProvider", [](Ref&, const Queries& q) { return q.averageCosts(); });

}  // namespace morvane
