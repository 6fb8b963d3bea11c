/*
 * Two per-key providers: one runs a single background lookup and passes its outcome to a sink, the
 * other describes a live query that is tied to the tables it reads.
 */
#include "features/documents/document_lookups.h"

#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"

namespace morvane {

const Family<FutureProvider<std::optional<std::string>>, std::string> renumberedFromProvider(
    "renumberedFromProvider", [](const std::string& billId) {
      return FutureProvider<std::optional<std::string>>(
          [billId](Ref& ref, AsyncSink<std::optional<std::string>> result) {
            // watch ties the provider to the repository, so a replaced repository causes a new
            // lookup; the runner is merely read.
            auto repository = ref.watch(repositoryProvider);
            ref.read(backgroundRunnerProvider)
                ->runInBackground(
                    [repository, billId] { return repository->renumberedFrom(billId); },
                    [result](BackgroundResult<std::optional<std::string>>& done) {
                      // A value() that throws for a failed job is caught here and becomes the
                      // provider's error state.
                      try {
                        result.data(done.value());
                      } catch (...) {
                        result.error(std::current_exception());
                      }
                    });
          });
    });

const Family<StreamProvider<std::vector<OrderPending>>, std::string> orderPendingProvider =
    liveFamily<std::vector<OrderPending>, std::string>(
        "orderPendingProvider", [](Ref&, const Queries& queries, const std::string& orderId) {
          const Queries* q = &queries;
          // A table that orderPending reads must be named here, or its changes would not trigger a
          // new run.
          return LiveQuery<std::vector<OrderPending>>(
              queries.database(), {"invoices", "invoice_lines"},
              [q, orderId] { return q->orderPending(orderId); });
        });

}  // namespace morvane
