/*
 * Opens the live product history and, on top of it, a read of the stock lots that starts anew
 * whenever a watched value changes. The lots are computed on the background runner; only copied
 * values and the database pointer cross over to it, and the result comes back through the
 * provider's sink.
 */
#include "features/items/product_page_providers.h"

#include "app/business/list_scope.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

const Family<StreamProvider<std::vector<ProductMove>>, std::string> productHistoryProvider =
    liveFamily<std::vector<ProductMove>, std::string>(
        "productHistoryProvider", [](Ref& ref, const Queries& q, const std::string& itemId) {
          return q.productHistory(itemId, ref.watch(billSightProvider));
        });

const Family<FutureProvider<std::vector<LotRow>>, std::string> productLotsProvider(
    "productLotsProvider", [](const std::string& itemId) {
      return FutureProvider<std::vector<LotRow>>(
          [itemId](Ref& ref, AsyncSink<std::vector<LotRow>> result) {
            // The history's value is ignored here; watching it is what makes the lots reload after
            // a movement.
            ref.watch(productHistoryProvider(itemId));
            auto database = ref.watch(databaseProvider);
            const std::string today = businessToday(ref);
            const BillSight sight = ref.watch(billSightProvider);
            ref.read(backgroundRunnerProvider)
                ->runInBackground(
                    [database, itemId, today, sight] {
                      return ReportQueries(*database).productLots(itemId, today, sight);
                    },
                    [result](BackgroundResult<std::vector<LotRow>>& done) {
                      try {
                        // value() rethrows what the task threw, so a failed read ends as the
                        // provider's error.
                        result.data(done.value());
                      } catch (...) {
                        result.error(std::current_exception());
                      }
                    });
          });
    });

}  // namespace morvane
