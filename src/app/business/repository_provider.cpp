// The repository holds its database by reference; the holder keeps the database object
// alive for as long as a reader (a running background write) still holds the repository.
#include "app/business/repository_provider.h"

#include "app/business/business_row_providers.h"
#include "app/business/business_services.h"
#include "app/business/firm_providers.h"
#include "app/business/rights_providers.h"
#include "app/session/session_provider.h"
#include "app/startup/business_providers.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

struct RepositoryHolder {
  std::shared_ptr<AppDatabase> database;
  std::shared_ptr<Scheduler> scheduler;
  std::optional<BillingRepository> repository;
};

}  // namespace

const Provider<std::shared_ptr<NumberingLock>> numberingLockProvider(
    "numberingLockProvider", [](Ref& ref) {
      ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
        return b ? std::optional<std::string>(b->id) : std::nullopt;
      });
      return std::make_shared<NumberingLock>();
    });

const Provider<std::shared_ptr<BillingRepository>> repositoryProvider(
    "repositoryProvider", [](Ref& ref) -> std::shared_ptr<BillingRepository> {
      const auto business = ref.watch(activeBusinessProvider);
      if (!business) throw SessionStateError("No business is open.");
      const auto user = ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
        const auto session = loadedSession(value);
        const DeviceUser* active = session ? session->activeUser() : nullptr;
        return active ? std::optional<DeviceUser>(*active) : std::nullopt;
      });
      auto holder = std::make_shared<RepositoryHolder>();
      holder->database = ref.watch(databaseProvider);
      holder->scheduler = ref.read(schedulerProvider);

      RepositoryOptions options;
      options.booksClosedUntil =
          ref.select(businessProvider, [](const AsyncValue<std::optional<BusinessData>>& row) {
            const auto* data = row.valueOrNull();
            return data && *data ? (*data)->booksClosedUntil : std::nullopt;
          });
      options.rights = ref.select(editRightsProvider, [](const auto& rights) { return rights; });
      options.grid = ref.select(baseGridProvider, [](const UserGrid& grid) { return grid; });
      options.firmId = ref.select(currentFirmIdProvider, [](const auto& id) { return id; });
      options.hlc = ref.watch(hlcProvider);
      options.numberingLock = ref.watch(numberingLockProvider);
      options.userId = user ? std::optional<std::string>(user->id) : std::nullopt;
      std::weak_ptr<Scheduler> clock = holder->scheduler;
      options.nowMillis = [clock]() -> std::int64_t {
        const auto live = clock.lock();
        return live ? live->now() : Hlc::wallClockMillis();
      };
      // Shared numbering is a mode the server keeps for a business; until this computer
      // learns of it, each computer numbers from its own series.

      std::optional<std::string> madeByName;
      if (user) madeByName = user->name && !user->name->empty() ? *user->name : user->phone;
      holder->repository.emplace(business->id, business->canWrite, *holder->database,
                                 business->deviceId, business->seriesCode, madeByName,
                                 std::move(options));
      return std::shared_ptr<BillingRepository>(holder, &*holder->repository);
    });

}  // namespace morvane
