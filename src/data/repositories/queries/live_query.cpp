// Listening to table-change notices: the listener is subscribed before the first reading,
// so no commit can fall between them unseen. A notice (on the writer's thread, right after
// its commit) only marks the result stale and, unless a re-run is under way or queued,
// queues one on the database's reader threads; a re-run that finds the result stale again
// when it ends runs once more. So one query re-runs one at a time, each reading a commit
// at least as new as the one before it, and commits that overtake a queued re-run are
// folded into it. The writer never waits for a re-run.
#include "data/repositories/queries/live_query.h"

#include <algorithm>
#include <mutex>

namespace morvane {

namespace live_detail {
struct LiveState {
  std::recursive_mutex mutex;  // held for a whole delivery
  bool active = true;
  std::set<std::string> tables;
  std::function<void()> runOnce;
  AppDatabase* db = nullptr;

  std::mutex flagsMutex;
  bool stale = false;    // a commit to a declared table came after the last reading began
  bool running = false;  // a reading is under way or queued

  void deliver() {
    std::lock_guard lock(mutex);
    if (active) runOnce();
  }
};

namespace {

// Readings until the result is no longer stale, then the query is idle again.
void rerunWhileStale(const std::weak_ptr<LiveState>& weak) {
  for (;;) {
    const auto state = weak.lock();
    if (!state) return;
    {
      std::lock_guard lock(state->flagsMutex);
      if (!state->stale) {
        state->running = false;
        return;
      }
      state->stale = false;
    }
    try {
      state->deliver();
    } catch (...) {
      // The callbacks' own boundaries report their failures; the next commit re-runs.
    }
  }
}

// Ends a reading: idle, or a re-run queued when a commit came meanwhile.
void finishReading(const std::shared_ptr<LiveState>& state) {
  {
    std::lock_guard lock(state->flagsMutex);
    if (!state->stale) {
      state->running = false;
      return;
    }
  }
  const std::weak_ptr<LiveState> weak = state;
  state->db->postToReader([weak] { rerunWhileStale(weak); });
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
  {
    // Waits for a delivery in progress on another thread to finish.
    std::lock_guard lock(state_->mutex);
    state_->active = false;
  }
  state_.reset();
  db_ = nullptr;
}

bool LiveSubscription::active() const { return state_ != nullptr; }

LiveSubscription listenToTables(AppDatabase& db, std::set<std::string> tables,
                                std::function<void()> runOnce) {
  auto state = std::make_shared<live_detail::LiveState>();
  state->tables = std::move(tables);
  state->runOnce = std::move(runOnce);
  state->db = &db;
  state->running = true;  // the first reading, below
  const std::weak_ptr<live_detail::LiveState> weak = state;
  const std::uint64_t id =
      db.tableChanges().subscribe([weak, &db](const std::set<std::string>& changed) {
        const auto s = weak.lock();
        if (!s) return;
        const bool touched = std::any_of(changed.begin(), changed.end(),
                                         [&](const std::string& t) { return s->tables.count(t); });
        if (!touched) return;
        {
          std::lock_guard lock(s->flagsMutex);
          s->stale = true;
          if (s->running) return;
          s->running = true;
        }
        db.postToReader([weak] { live_detail::rerunWhileStale(weak); });
      });
  LiveSubscription subscription(&db, id, state);
  state->deliver();
  live_detail::finishReading(state);
  return subscription;
}

}  // namespace morvane
