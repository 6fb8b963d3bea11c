#include "features/bill_page/offered_products_provider.h"

#include <memory>
#include <string>
#include <vector>

#include "app/business/business_row_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_stream.h"

namespace morvane {

const StreamProvider<OfferedProductsPtr> offeredProductsProvider(
    "offeredProductsProvider",
    [](Ref& ref, AsyncSink<OfferedProductsPtr> sink) {
      auto queries = ref.watch(queriesProvider);
      followLive(
          ref, std::move(sink), queries->items(std::string()),
          [](const std::vector<ItemStock>& items) -> OfferedProductsPtr {
            return std::make_shared<const OfferedProducts>(sellableOf(items));
          },
          queries);
    },
    Retention::releasedLater);

}  // namespace morvane
