#include "features/bill_page/offered_products_provider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"

namespace morvane {
namespace {

// What one build offers through; touched on the UI thread only. The runner is not held: a
// finished list waiting in the event queue must not keep it alive, or the last of it could
// go while the queue is being emptied at exit and wait there for its own work forever.
struct Offering {
  std::weak_ptr<BackgroundRunner> runner;
  AsyncSink<OfferedProductsPtr> sink;
  std::uint64_t latest = 0;  // the newest list asked for; only its products are handed on
};

void offer(const std::shared_ptr<Offering>& offering,
           const AsyncValue<std::vector<ItemStock>>& items) {
  const std::uint64_t made = ++offering->latest;
  if (items.hasError()) {
    offering->sink.error(items.error());
    return;
  }
  // Made again (another business opened): what an earlier list would offer is dropped,
  // and the next list follows.
  if (!items.hasValue()) return;
  const auto runner = offering->runner.lock();
  if (!runner) return;  // the session is closing
  // The list is shared, not copied: the work holds it until the products are made.
  runner->runInBackground(
      [items] { return std::make_shared<const OfferedProducts>(sellableOf(items.value())); },
      [offering, made](BackgroundResult<OfferedProductsPtr>& done) {
        OfferedProductsPtr offered;
        try {
          offered = done.value();
        } catch (...) {
          if (made == offering->latest) offering->sink.error(std::current_exception());
          return;
        }
        if (made == offering->latest) offering->sink.data(std::move(offered));
      });
}

}  // namespace

const StreamProvider<OfferedProductsPtr> offeredProductsProvider(
    "offeredProductsProvider",
    [](Ref& ref, AsyncSink<OfferedProductsPtr> sink) {
      ref.watch(queriesProvider);  // made again, loading, for another business
      auto offering =
          std::make_shared<Offering>(Offering{ref.read(backgroundRunnerProvider), sink});
      const auto all = itemsProvider(std::string());
      ProviderContainer& container = ref.container();
      ref.listen(all, [&container, all, offering] { offer(offering, container.read(all)); });
      offer(offering, ref.read(all));
    },
    Retention::releasedLater);

}  // namespace morvane
