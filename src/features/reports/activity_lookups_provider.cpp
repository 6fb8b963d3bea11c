/*
 * Runs the database read on the background runner and passes its result or failure on to the
 * provider.
 */
#include "features/reports/activity_lookups_provider.h"

#include "app/background/background_runner.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "data/local/app_database.h"

namespace morvane {

const FutureProvider<ActivityLookups> activityLookupsProvider(
    "activityLookupsProvider", [](Ref& ref, AsyncSink<ActivityLookups> result) {
      auto database = ref.watch(databaseProvider);
      ref.read(backgroundRunnerProvider)
          ->runInBackground(
              [database] {
                // No open database gives empty lookups, not an error.
                return database ? ActivityLookups::read(*database) : ActivityLookups{};
              },
              [result](BackgroundResult<ActivityLookups>& done) {
                // Reading the value of a failed job throws, and the catch turns that into the
                // provider's error.
                try {
                  result.data(done.value());
                } catch (...) {
                  result.error(std::current_exception());
                }
              });
    });

}  // namespace morvane
