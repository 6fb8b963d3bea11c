// Live lists of products, batches, serial numbers, brands and categories, and the
// reservations of an item (re-read whenever documents or their lines change), and the
// items' average costs.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

struct SerialHistoryFilter {
  std::optional<std::string> itemId = std::nullopt;
  std::string search;
  bool operator==(const SerialHistoryFilter&) const = default;
};

// By search text; the empty text gives every product not deleted.
extern const Family<StreamProvider<std::vector<ItemStock>>, std::string> itemsProvider;
// The products of the empty search without the variant parents, in the same order.
extern const Provider<AsyncValue<std::vector<ItemStock>>> sellableItemsProvider;
// The products of the list that are sold themselves (all but the variant parents), in order.
std::vector<ItemStock> sellableOf(const std::vector<ItemStock>& items);
// Oldest first when the product switch "batch_oldest_first" is on.
extern const Family<StreamProvider<std::vector<BatchStock>>, std::string> batchesProvider;
// Batches in stock expiring on or before the date.
extern const Family<StreamProvider<std::vector<ExpiringBatch>>, std::string>
    expiringBatchesProvider;
extern const Family<StreamProvider<std::vector<std::string>>, std::string> serialsInStockProvider;
extern const Family<StreamProvider<std::vector<SerialMove>>, SerialHistoryFilter>
    serialHistoryProvider;
extern const StreamProvider<std::vector<SerialProblem>> serialProblemsProvider;
extern const StreamProvider<std::vector<std::string>> brandsProvider;
// "items" or "parties".
extern const Family<StreamProvider<std::vector<std::string>>, std::string> categoriesProvider;
extern const Family<StreamProvider<std::vector<Reservation>>, std::string> reservationsProvider;
// Item id to the cost in paise of one main unit, as Queries::averageCosts works it out.
extern const StreamProvider<std::map<std::string, std::int64_t>> averageCostsProvider;

}  // namespace morvane
