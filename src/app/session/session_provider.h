// The computer's session under sessionProvider: SessionNotifier loads it once in the
// background and then publishes every session the SessionService saved, on the UI
// thread and in order. Screens call the session's operations through call(), which runs
// them off the UI thread and hands back the outcome; the router's redirect and the
// business providers react to the published session.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "app/background/background_result.h"
#include "app/background/background_runner.h"
#include "app/state/providers.h"
#include "data/session/session.h"
#include "data/session/session_errors.h"
#include "data/session/session_service.h"
#include "data/session/session_store.h"

namespace morvane {

extern const Provider<std::shared_ptr<SessionStore>> sessionStoreProvider;

class SessionNotifier : public AsyncNotifier<Session> {
 public:
  SessionNotifier();
  ~SessionNotifier() override;

  void build(Ref& ref, AsyncSink<Session> result) override;

  // Runs op with the session's service off the UI thread; onDone gets its outcome on
  // the UI thread (while receiver lives, when one is given). Before the session has
  // loaded, the outcome is a SessionStateError.
  template <class R>
  void call(std::function<R(SessionService&)> op, std::function<void(BackgroundResult<R>&)> onDone,
            QObject* receiver = nullptr) {
    auto service = service_;
    auto work = [service, op = std::move(op)]() -> R {
      if (!service) throw SessionStateError("The session has not loaded.");
      return op(*service);
    };
    runner_->runInBackground(std::move(work), std::move(onDone), receiver);
  }

  // What went wrong while loading, if anything (shown on the sign-in page).
  std::optional<SessionLoadProblem> loadProblem() const;
  bool hasServer() const;
  // The service, for code that already runs off the UI thread; null before build.
  std::shared_ptr<SessionService> service() const { return service_; }

 private:
  std::shared_ptr<SessionService> service_;
  std::shared_ptr<BackgroundRunner> runner_;
  std::unique_ptr<QObject> uiContext_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const AsyncNotifierProvider<SessionNotifier> sessionProvider;

// The session's open business, or none (also while the session loads or failed).
extern const Provider<std::optional<ActiveBusiness>> activeBusinessProvider;

// The session once it has loaded; none while loading or after a failed load.
std::optional<Session> loadedSession(const AsyncValue<Session>& value);

}  // namespace morvane
