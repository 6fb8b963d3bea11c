// Listening to table-change notices: the listener is subscribed before the first reading,
// so no commit can fall between them unseen. A notice (on the writer's thread, right after
// its commit) only marks the result stale. With a live clock the re-run waits until no
// commit has come for kSettle, or kLongestWait after the first stale commit, so a burst of
// saves costs one re-run; without one it is queued at once. A query re-runs one at a time,
// on the database's reader threads, each reading a commit at least as new as the one
// before it; a re-run asked for while one is under way follows it. The writer never
// waits for a re-run. A reading under way when the listening ends is given up (see
// AbandonableRead), so it neither keeps a reader thread busy nor holds back checkpoints.
#include "data/repositories/queries/live_query.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

#include "core/platform/scheduler.h"
#include "data/local/abandonable_read.h"
#include "data/repositories/queries/live_clock.h"

namespace morvane {

namespace {
// The clocks of the databases that have one, by database.
struct LiveClocks {
  std::mutex mutex;
  std::map<const AppDatabase*, std::shared_ptr<Scheduler>> byDatabase;
};
LiveClocks& liveClocks() {
  static LiveClocks clocks;
  return clocks;
}
}  // namespace

void setLiveClock(const AppDatabase& db, std::shared_ptr<Scheduler> clock) {
  auto& clocks = liveClocks();
  std::lock_guard lock(clocks.mutex);
  if (clock) {
    clocks.byDatabase[&db] = std::move(clock);
  } else {
    clocks.byDatabase.erase(&db);
  }
}

std::shared_ptr<Scheduler> liveClockOf(const AppDatabase& db) {
  auto& clocks = liveClocks();
  std::lock_guard lock(clocks.mutex);
  const auto it = clocks.byDatabase.find(&db);
  return it == clocks.byDatabase.end() ? nullptr : it->second;
}

namespace live_detail {

namespace {
constexpr std::int64_t kSettleMs = 50;
constexpr std::int64_t kLongestWaitMs = 250;
}  // namespace

struct LiveState {
  std::recursive_mutex mutex;  // held while a result is handed over
  bool active = true;
  // Set once nothing can be handed over any more: the reading under way stops.
  std::atomic<bool> abandoned = false;
  std::set<std::string> tables;
  // Reads the result and returns its hand-over to the listener (empty: nothing to hand).
  std::function<std::function<void()>()> readOnce;
  AppDatabase* db = nullptr;
  std::shared_ptr<Scheduler> clock;  // null: re-run right after each commit

  std::mutex flagsMutex;
  bool ended = false;
  bool stale = false;     // a commit to a declared table came after the last reading began
  bool running = false;   // a reading is under way or queued
  bool runAgain = false;  // a re-run is due once the reading under way ends
  bool timerSet = false;  // the settle timer is set
  std::int64_t firstStaleAt = 0;
  std::int64_t lastCommitAt = 0;
  Timer timer;

  // The reading holds no lock, so a cancel never waits for a long query; only the
  // hand-over does, and it is dropped once the listening has ended.
  void deliver() {
    {
      std::lock_guard lock(flagsMutex);
      if (ended) return;
    }
    std::function<void()> handOver;
    {
      const AbandonableRead scope(abandoned);
      handOver = readOnce();
    }
    std::lock_guard lock(mutex);
    if (active && handOver) handOver();
  }
};

namespace {

void readOnReader(const std::weak_ptr<LiveState>& weak);

// With the flags held: starts a re-run (true: the caller queues it) or asks the one under
// way to be followed by another.
bool startRerun(LiveState& state) {
  if (state.running) {
    state.runAgain = true;
    return false;
  }
  state.running = true;
  state.stale = false;
  return true;
}

// Readings until none is due any more, then the query is idle again.
void readOnReader(const std::weak_ptr<LiveState>& weak) {
  for (;;) {
    const auto state = weak.lock();
    if (!state) return;
    try {
      state->deliver();
    } catch (...) {
      // The callbacks' own boundaries report their failures; the next commit re-runs.
    }
    std::lock_guard lock(state->flagsMutex);
    if (!state->runAgain || state->ended) {
      state->running = false;
      return;
    }
    state->runAgain = false;
    state->stale = false;
  }
}

void queueReading(const std::shared_ptr<LiveState>& state) {
  const std::weak_ptr<LiveState> weak = state;
  state->db->postToReader([weak] { readOnReader(weak); });
}

void onSettleTimer(const std::weak_ptr<LiveState>& weak);

// With the flags held: sets the settle timer for `delayMs` from now.
void setTimer(LiveState& state, const std::weak_ptr<LiveState>& weak, std::int64_t delayMs) {
  state.timerSet = true;
  state.timer =
      state.clock->after(std::chrono::milliseconds(delayMs), [weak] { onSettleTimer(weak); });
}

void onSettleTimer(const std::weak_ptr<LiveState>& weak) {
  const auto state = weak.lock();
  if (!state) return;
  {
    std::lock_guard lock(state->flagsMutex);
    state->timerSet = false;
    if (state->ended || !state->stale) return;
    const std::int64_t now = state->clock->now();
    const std::int64_t due =
        std::min(state->lastCommitAt + kSettleMs, state->firstStaleAt + kLongestWaitMs);
    if (now < due) {
      setTimer(*state, weak, due - now);
      return;
    }
    if (!startRerun(*state)) return;
  }
  queueReading(state);
}

// A commit wrote a declared table.
void onCommit(const std::shared_ptr<LiveState>& state) {
  {
    std::lock_guard lock(state->flagsMutex);
    if (state->ended) return;
    if (state->clock) {
      const std::int64_t now = state->clock->now();
      if (!state->stale) state->firstStaleAt = now;
      state->stale = true;
      state->lastCommitAt = now;
      if (!state->timerSet) setTimer(*state, state, kSettleMs);
      return;
    }
    state->stale = true;
    if (!startRerun(*state)) return;
  }
  queueReading(state);
}

// Ends the first reading: idle, or a re-run queued when one fell due meanwhile.
void finishReading(const std::shared_ptr<LiveState>& state) {
  {
    std::lock_guard lock(state->flagsMutex);
    if (!state->runAgain) {
      state->running = false;
      return;
    }
    state->runAgain = false;
    state->stale = false;
  }
  queueReading(state);
}

}  // namespace
}  // namespace live_detail

LiveSubscription::LiveSubscription(AppDatabase* db, std::uint64_t listenerId,
                                   std::shared_ptr<live_detail::LiveState> state)
    : db_(db), listenerId_(listenerId), state_(std::move(state)) {}

LiveSubscription::LiveSubscription(LiveSubscription&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      listenerId_(std::exchange(other.listenerId_, 0)),
      state_(std::move(other.state_)) {}

LiveSubscription& LiveSubscription::operator=(LiveSubscription&& other) noexcept {
  if (this != &other) {
    cancel();
    db_ = std::exchange(other.db_, nullptr);
    listenerId_ = std::exchange(other.listenerId_, 0);
    state_ = std::move(other.state_);
  }
  return *this;
}

LiveSubscription::~LiveSubscription() { cancel(); }

void LiveSubscription::cancel() {
  if (!state_) return;
  if (db_ != nullptr) db_->tableChanges().unsubscribe(listenerId_);
  Timer settling;
  {
    std::lock_guard lock(state_->flagsMutex);
    state_->ended = true;
    settling = std::move(state_->timer);
  }
  settling.cancel();
  {
    // Waits for a delivery in progress on another thread to finish.
    std::lock_guard lock(state_->mutex);
    state_->active = false;
  }
  // Only now, so that the failure of a reading that stops is never handed over.
  state_->abandoned = true;
  state_.reset();
  db_ = nullptr;
}

bool LiveSubscription::active() const { return state_ != nullptr; }

LiveSubscription listenToTables(AppDatabase& db, std::set<std::string> tables,
                                std::function<std::function<void()>()> readOnce) {
  auto state = std::make_shared<live_detail::LiveState>();
  state->tables = std::move(tables);
  state->readOnce = std::move(readOnce);
  state->db = &db;
  state->clock = liveClockOf(db);
  state->running = true;  // the first reading, below
  const std::weak_ptr<live_detail::LiveState> weak = state;
  const std::uint64_t id =
      db.tableChanges().subscribe([weak](const std::set<std::string>& changed) {
        const auto s = weak.lock();
        if (!s) return;
        const bool touched = std::any_of(changed.begin(), changed.end(),
                                         [&](const std::string& t) { return s->tables.count(t); });
        if (touched) live_detail::onCommit(s);
      });
  LiveSubscription subscription(&db, id, state);
  state->deliver();
  live_detail::finishReading(state);
  return subscription;
}

}  // namespace morvane
