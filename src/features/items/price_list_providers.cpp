/*
 * Gives a list id its own live price stream by passing that id to Queries::listPrices through
 * liveFamily.
 */
#include "features/items/price_list_providers.h"

#include "app/live/live_family.h"

namespace morvane {

const Family<StreamProvider<PriceMap>, std::string> listPricesProvider =
    liveFamily<PriceMap, std::string>(
        "listPricesProvider",
        [](Ref&, const Queries& q, const std::string& listId) { return q.listPrices(listId); });

}  // namespace morvane
