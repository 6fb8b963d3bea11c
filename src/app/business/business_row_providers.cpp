// The queries object shares ownership of the database, so a live query's clean-up can
// still unsubscribe from it after the database provider closed it.
#include "app/business/business_row_providers.h"

#include "app/live/live_stream.h"
#include "app/startup/business_providers.h"

namespace morvane {
namespace {

// Keeps the queries together with the database they refer to. The order of the members matters:
// database is initialised first because queries is built from *database, and it is destroyed last.
struct QueriesHolder {
  explicit QueriesHolder(std::shared_ptr<AppDatabase> db)
      : database(std::move(db)), queries(*database) {}
  std::shared_ptr<AppDatabase> database;
  Queries queries;
};

}  // namespace

const Provider<std::shared_ptr<const Queries>> queriesProvider(
    "queriesProvider", [](Ref& ref) -> std::shared_ptr<const Queries> {
      auto holder = std::make_shared<const QueriesHolder>(ref.watch(databaseProvider));
      // Points at the queries but shares ownership of the whole holder, so a caller that keeps
      // only this pointer keeps the database object alive too.
      return std::shared_ptr<const Queries>(holder, &holder->queries);
    });

const StreamProvider<std::optional<BusinessData>> businessProvider(
    "businessProvider",
    [](Ref& ref, AsyncSink<std::optional<BusinessData>> sink) {
      auto queries = ref.watch(queriesProvider);
      // The last argument hands over that shared ownership along with the live query.
      followLive(ref, std::move(sink), queries->business(), queries);
    },
    Retention::kept);

const StreamProvider<std::vector<Firm>> firmsProvider(
    "firmsProvider",
    [](Ref& ref, AsyncSink<std::vector<Firm>> sink) {
      auto queries = ref.watch(queriesProvider);
      followLive(ref, std::move(sink), queries->firms(), queries);
    },
    Retention::kept);

const StreamProvider<std::vector<Firm>> allFirmsProvider(
    "allFirmsProvider",
    [](Ref& ref, AsyncSink<std::vector<Firm>> sink) {
      auto queries = ref.watch(queriesProvider);
      // Passing true asks for the inactive firms as well.
      followLive(ref, std::move(sink), queries->firms(true), queries);
    },
    Retention::kept);

}  // namespace morvane
