// Replicates the open business with the server: pushes this computer's outbox oldest
// first in batches of 100, then pulls the server's log in pages of 500 (this computer's
// own operations included, which places them), each page applied through the local store
// in one transaction with its cursor. The
// application makes one engine per open business and starts it; runs happen on the
// engine's own thread (single flight: a request during a run joins it), started by
// `start`, the outbox watch (1.5 s after the last change), a 60 s timer, the retry
// back-off and the screens. Status changes go to observers on whichever thread makes
// them. Safe to call from any thread; never call pause() from an observer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/clock/hlc.h"
#include "core/platform/scheduler.h"
#include "data/backup/sync_pause.h"
#include "data/local/app_database.h"
#include "data/remote/api_client.h"
#include "data/store/local_store.h"
#include "data/sync/sync_gate.h"
#include "data/sync/sync_status.h"

namespace morvane {

class SyncEngine : public SyncPause {
 public:
  using Observer = std::function<void(const SyncStatus&)>;

  static constexpr std::size_t kPushBatch = 100;
  static constexpr int kPullPage = 500;
  // A pulled page may hold up to this much per operation (a bill of some hundred lines
  // with its snapshot stays well inside), and must have arrived within the deadline.
  static constexpr std::size_t kPulledOpBytes = 128u << 10;
  static constexpr std::size_t kPullPageBytes = kPullPage * kPulledOpBytes;
  static constexpr std::chrono::milliseconds kPullPageDeadline{std::chrono::minutes(5)};
  static constexpr std::chrono::milliseconds kQuietDelay{1500};
  static constexpr std::chrono::milliseconds kPeriod{std::chrono::seconds(60)};

  struct Options {
    // The extra whole seconds (0, 1 or 2) of each retry delay; uniform when not given.
    std::function<int()> randomExtraSeconds;
    // For tests: a run happens inside the syncNow that starts it, on the caller's thread,
    // instead of on the engine's thread.
    bool runOnCallingThread = false;
    // The gate of the database that every engine on it passes through for each run, so
    // that a restore waits for all of them; none: this engine's own pause() only.
    std::shared_ptr<SyncGate> gate;
  };

  // api, db, clock (which may be null) and scheduler must outlive the engine. Nothing
  // starts before start().
  SyncEngine(ApiClient& api, std::string businessId, bool canWrite, AppDatabase& db,
             std::string deviceId, Hlc* clock, Scheduler& scheduler, Options options);
  SyncEngine(ApiClient& api, std::string businessId, bool canWrite, AppDatabase& db,
             std::string deviceId, Hlc* clock, Scheduler& scheduler);
  // Disposes and waits for a run in progress to end.
  ~SyncEngine() override;
  SyncEngine(const SyncEngine&) = delete;
  SyncEngine& operator=(const SyncEngine&) = delete;

  // Starts a run at once, the outbox watch and the 60 s timer. Called once.
  void start();

  // The running run's future, or a new run's. Server failures never fail it (they show
  // in the status); any other failure does. While paused, the run waits for resume().
  std::shared_future<void> syncNow();

  // Moves the refused operations with these ids that kept a payload and a stamp back
  // into the outbox, in one transaction, and returns their ids in the order given; when
  // any moved, waits for a sync (whose failure, if not the server's, passes out).
  // Each is applied here again (its refusal undid it) and queued; one that cannot apply
  // now, and a change that lost to another counter's (it is in the server's log already),
  // stays refused.
  std::vector<std::string> retryAll(const std::vector<std::string>& opIds);
  bool retry(const std::string& opId);
  // Whether a refusal of this reason can be sent again.
  static bool canSendAgain(const std::string& reason);
  // Forgets a change that lost, once the person has read it; other refusals stay.
  void dismiss(const std::string& opId);

  SyncStatus status() const;
  // Later statuses go to the observer (earlier ones do not); returns the id to leave by.
  std::uint64_t subscribe(Observer observer);
  void unsubscribe(std::uint64_t id);

  // For a restore: waits for a run in progress to end and holds later runs back until
  // resume(). Requests made meanwhile share one run that starts at resume().
  void pause() override;
  void resume() override;

  // Stops the timers and the watch and publishes nothing more; a run in progress carries
  // on to its end. Once it returns no notice of the outbox watch is being handled.
  // Idempotent.
  void dispose();

 private:
  using Promise = std::promise<void>;

  void workerLoop();
  void execute(const std::shared_ptr<Promise>& promise);
  void runOnce();
  void push();
  void pullAll();
  bool firmScopeChanged(const ApiJson& scope);
  void scheduleRetry();
  void emit(SyncStatus status);
  void onTablesChanged(const std::set<std::string>& tables);
  ApiTenant tenant() const { return {businessId_, deviceId_}; }

  ApiClient& api_;
  const std::string businessId_;
  const bool canWrite_;
  AppDatabase& db_;
  const std::string deviceId_;
  Hlc* const clock_;
  Scheduler& scheduler_;
  LocalStore store_;
  Options options_;

  std::atomic<bool> disposed_{false};
  std::atomic<int> failures_{0};

  mutable std::mutex statusMutex_;
  SyncStatus status_;
  std::map<std::uint64_t, Observer> observers_;
  std::uint64_t nextObserver_ = 1;

  // Single flight. Never held while a run, a timer or the database is waited for.
  std::mutex runMutex_;
  std::condition_variable runChanged_;
  std::optional<std::shared_future<void>> running_;
  std::shared_ptr<Promise> pending_;  // asked for, not started
  bool inProgress_ = false;
  bool paused_ = false;
  bool stopWorker_ = false;
  std::thread worker_;

  std::mutex timersMutex_;
  Timer quietTimer_;
  Timer periodicTimer_;
  Timer retryTimer_;
  std::optional<std::uint64_t> watch_;
  std::mutex randomMutex_;
};

}  // namespace morvane
