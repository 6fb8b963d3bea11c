// A replaced engine is stopped in its clean-up step, before anything new is made; its
// object is let go on a background thread, since ending it waits for a run in progress
// (a network call) and the UI thread must not wait for that. Every engine of one database
// runs through that database's gate, which is what a restore pauses.
#include "app/business/sync_providers.h"

#include "app/business/business_services.h"
#include "app/business/ui_thread.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

// Keeps what the engine refers to alive for as long as the engine exists.
struct EngineHolder {
  std::shared_ptr<ApiClient> api;
  std::shared_ptr<AppDatabase> database;
  std::shared_ptr<Hlc> hlc;
  std::shared_ptr<Scheduler> scheduler;
  std::unique_ptr<SyncEngine> engine;
};

class NoSyncPause : public SyncPause {
 public:
  void pause() override {}
  void resume() override {}
};

struct EndElsewhere {
  std::weak_ptr<BackgroundRunner> runner;
  void operator()(EngineHolder* holder) const {
    std::unique_ptr<EngineHolder> owned(holder);
    if (auto live = runner.lock()) {
      auto shared = std::make_shared<std::unique_ptr<EngineHolder>>(std::move(owned));
      live->runInBackground([shared] { shared->reset(); });
    }
  }
};

}  // namespace

const Provider<bool> syncAvailableProvider("syncAvailableProvider", [](Ref& ref) {
  const bool open = ref.select(activeBusinessProvider, [](const auto& b) { return b.has_value(); });
  return open && ref.watch(sessionServerClientProvider) != nullptr;
});

const Provider<std::shared_ptr<SyncEngine>> syncEngineProvider(
    "syncEngineProvider", [](Ref& ref) -> std::shared_ptr<SyncEngine> {
      const auto business = ref.watch(activeBusinessProvider);
      if (!business) throw SessionStateError("No business is open.");
      auto api = ref.watch(sessionServerClientProvider);
      if (!api) throw SyncUnavailable();
      if (!isBusinessReady(ref, business->id)) throw BusinessNotReady();
      std::unique_ptr<EngineHolder, EndElsewhere> holder(
          new EngineHolder{api, ref.watch(databaseProvider), ref.watch(hlcProvider),
                           ref.read(schedulerProvider), nullptr},
          EndElsewhere{ref.read(backgroundRunnerProvider)});
      SyncEngine::Options options;
      options.gate = ref.watch(syncGateProvider);
      holder->engine = std::make_unique<SyncEngine>(
          *api, business->id, business->canWrite, *holder->database, business->deviceId,
          holder->hlc.get(), *holder->scheduler, std::move(options));
      holder->engine->start();
      SyncEngine* engine = holder->engine.get();
      ref.onDispose([engine] { engine->dispose(); });
      std::shared_ptr<EngineHolder> shared(std::move(holder));
      return std::shared_ptr<SyncEngine>(shared, engine);
    });

const StreamProvider<SyncStatus> syncStatusProvider(
    "syncStatusProvider",
    [](Ref& ref, AsyncSink<SyncStatus> sink) {
      auto engine = ref.watch(syncEngineProvider);
      const auto id = engine->subscribe([sink](const SyncStatus& status) {
        postToUiThread([sink, status] { sink.data(status); });
      });
      ref.onDispose([engine, id] { engine->unsubscribe(id); });
      sink.data(engine->status());
    },
    Retention::kept);

const Provider<std::shared_ptr<SyncGate>> syncGateProvider(
    "syncGateProvider", [](Ref& ref) -> std::shared_ptr<SyncGate> {
      (void)ref.watch(databaseProvider);
      return std::make_shared<SyncGate>();
    });

const Provider<std::shared_ptr<SyncPause>> syncPauseProvider(
    "syncPauseProvider", [](Ref& ref) -> std::shared_ptr<SyncPause> {
      if (!ref.watch(syncAvailableProvider)) return std::make_shared<NoSyncPause>();
      // The engine is made now when it was not yet, so that it takes part from the start.
      (void)ref.watch(syncEngineProvider);
      return ref.watch(syncGateProvider);
    });

}  // namespace morvane
