// The service keeps references to the stores and the clock; its holder keeps them alive.
// The settings are read off the UI thread, since the password is in the secure store.
#include "app/jobs/backup_providers.h"

#include "app/business/business_services.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

// The order of the members matters: they are destroyed in reverse, so the service goes first,
// while the stores and the clock it refers to still exist. Keep service last.
struct ServiceHolder {
  std::shared_ptr<PreferencesStore> preferences;
  std::shared_ptr<SecureStore> secrets;
  std::shared_ptr<Scheduler> clock;
  std::optional<BackupService> service;
};

}  // namespace

const Provider<std::shared_ptr<BackupService>> backupServiceProvider(
    "backupServiceProvider", [](Ref& ref) {
      // Only the id is selected, so a change to another field of the business leaves the service
      // in place. With no business open a service is still made, with an empty id.
      const std::string id = ref.select(activeBusinessProvider,
                                        [](const auto& b) { return b ? b->id : std::string(); });
      auto holder = std::make_shared<ServiceHolder>();
      holder->preferences = ref.read(preferencesStoreProvider);
      holder->secrets = ref.read(secureStoreProvider);
      holder->clock = ref.read(schedulerProvider);
      holder->service.emplace(id, *holder->preferences, *holder->secrets, *holder->clock);
      // This shared pointer points at the service but shares ownership of the whole holder, so
      // whoever keeps a copy also keeps the stores and the clock.
      return std::shared_ptr<BackupService>(holder, &*holder->service);
    });

const FutureProvider<BackupSettings> backupSettingsProvider(
    "backupSettingsProvider", [](Ref& ref, AsyncSink<BackupSettings> result) {
      auto service = ref.watch(backupServiceProvider);
      // The work holds its own pointer to the service, so a load still going when the provider is
      // built again does not lose it.
      ref.read(backgroundRunnerProvider)
          ->runInBackground([service] { return service->load(); },
                            [result](BackgroundResult<BackupSettings>& loaded) {
                              try {
                                result.data(loaded.value());
                              } catch (...) {
                                result.error(std::current_exception());
                              }
                            });
    });

const Provider<BackupMaker> makeBackupProvider("makeBackupProvider", [](Ref& ref) -> BackupMaker {
  // Reads at each call, never watched: the operation itself stays the same.
  ProviderContainer* container = &ref.container();
  // The container is captured as a plain pointer, so a maker must not be called after the
  // container has gone.
  return [container](const std::string& password) -> std::function<Bytes()> {
    const auto business = container->read(activeBusinessProvider);
    if (!business) throw SessionStateError("No business is open.");
    const auto session = loadedSession(container->read(sessionProvider));
    if (!session) throw SessionStateError("The session has not loaded.");
    auto database = container->read(databaseProvider);
    auto clock = container->read(schedulerProvider);
    const auto temporary = container->read(pathsProvider)->temporary();
    // The work uses only what is captured here and never reads the container. If another business
    // is opened between taking the work and running it, the file is still made from the first
    // one's database, device id and series code.
    return [database, clock, temporary, password, deviceId = business->deviceId,
            seriesCode = business->seriesCode, installId = session->installId] {
      const BackupEnvironment environment{*clock, temporary};
      return BackupService::make(*database, deviceId, installId, password, seriesCode, environment);
    };
  };
});

}  // namespace morvane
