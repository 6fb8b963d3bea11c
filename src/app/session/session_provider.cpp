// How the session reaches the UI thread. The service publishes from the thread that
// ran the operation, right after the save; the notifier posts each session to its UI
// context object, so the provider shows them in the order they were saved and never a
// session that was not saved.
#include "app/session/session_provider.h"

#include <QMetaObject>

#include <thread>

#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "data/local/open_database.h"
#include "data/session/session_errors.h"

namespace morvane {

// Reading secureStoreProvider throws until start-up has set it, so this provider then fails as
// well instead of giving a store without secrets.
const Provider<std::shared_ptr<SessionStore>> sessionStoreProvider(
    "sessionStoreProvider", [](Ref& ref) {
      return std::make_shared<SessionStore>(ref.read(preferencesStoreProvider),
                                            ref.read(secureStoreProvider));
    });

// A QObject belongs to the thread that creates it, and queued calls run on that thread. The
// notifier must therefore be made on the UI thread.
SessionNotifier::SessionNotifier() : uiContext_(std::make_unique<QObject>()) {}

SessionNotifier::~SessionNotifier() {
  *alive_ = false;
  // Others can hold the service through service() or a running operation and so outlive the
  // notifier. Its listener captures this, so it is taken off here.
  if (service_) service_->setListener({});
}

// Wires the service to the runner, the stores and the server, attaches the listener, and then
// starts the load. The first session arrives through result, later saved ones through setData.
void SessionNotifier::build(Ref& ref, AsyncSink<Session> result) {
  runner_ = ref.read(backgroundRunnerProvider);
  auto store = ref.read(sessionStoreProvider);
  auto preferences = ref.read(preferencesStoreProvider);
  auto server = ref.read(apiProvider);
  std::shared_ptr<Paths> paths;
  try {
    paths = ref.read(pathsProvider);
  } catch (...) {
    // Without folders no database files are deleted; the session itself still works.
  }

  SessionServiceOptions options;
  // The service holds the runner weakly, so its options do not extend the runner's life. Work
  // spawned after the runner is gone is dropped.
  std::weak_ptr<BackgroundRunner> weakRunner = runner_;
  options.spawn = [weakRunner](std::function<void()> work) {
    if (auto runner = weakRunner.lock()) runner->runInBackground(std::move(work));
  };
  options.sleep = [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
  // The shared paths are captured by value, so they live as long as the callback. Without paths
  // the option stays unset.
  if (paths)
    options.deleteBusinessFiles = [paths](const std::string& id) {
      deleteBusinessDatabase(*paths, id);
    };
  service_ = std::make_shared<SessionService>(store, preferences, server, std::move(options));

  QPointer<QObject> context(uiContext_.get());
  std::weak_ptr<bool> alive = alive_;
  // Attached before the load is started, so a session saved while loading is published too. The
  // listener can run on a background thread, so it only posts. The session is copied into the
  // posted call because that call runs after the listener has returned.
  service_->setListener([this, context, alive](const Session& session) {
    QMetaObject::invokeMethod(
        context.data(),
        [this, alive, session] {
          // A posted call can arrive late. The flag is false or already gone once the notifier's
          // destructor has begun, and the session is then ignored.
          if (const auto live = alive.lock(); live && *live) setData(session);
        },
        Qt::QueuedConnection);
  });

  // The job captures this copy rather than the notifier, so the service stays alive until the load
  // ends.
  auto service = service_;
  runner_->runInBackground([service] { return service->load(); },
                           [result](BackgroundResult<Session>& loaded) {
                             try {
                               // value() rethrows what the load threw, which turns a failed load
                               // into the provider's error state.
                               result.data(loaded.value());
                             } catch (...) {
                               result.error(std::current_exception());
                             }
                           });
}

std::optional<SessionLoadProblem> SessionNotifier::loadProblem() const {
  return service_ ? service_->loadProblem() : std::nullopt;
}

// Also false before build, when there is no service yet.
bool SessionNotifier::hasServer() const { return service_ && service_->hasServer(); }

const AsyncNotifierProvider<SessionNotifier> sessionProvider("sessionProvider");

std::optional<Session> loadedSession(const AsyncValue<Session>& value) {
  if (const Session* session = value.valueOrNull()) return *session;
  return std::nullopt;
}

const Provider<std::optional<ActiveBusiness>> activeBusinessProvider(
    "activeBusinessProvider", [](Ref& ref) {
      // Selects the business alone, so dependants follow that part of the session and not, for
      // example, its lock.
      return ref.select(sessionProvider,
                        [](const AsyncValue<Session>& value) -> std::optional<ActiveBusiness> {
                          const auto session = loadedSession(value);
                          return session ? session->business : std::nullopt;
                        });
    });

}  // namespace morvane
