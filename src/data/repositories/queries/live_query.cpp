// Listening to table-change notices: the subscription and the first delivery happen in one
// piece of work on the database's worker, so no commit can fall between them; each later
// delivery runs on the worker right after the commit that caused it.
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

  void deliver() {
    std::lock_guard lock(mutex);
    if (active) runOnce();
  }
};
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
  const std::weak_ptr<live_detail::LiveState> weak = state;
  return db.run([&] {
    const std::uint64_t id =
        db.tableChanges().subscribe([weak](const std::set<std::string>& changed) {
          const auto s = weak.lock();
          if (!s) return;
          const bool touched =
              std::any_of(changed.begin(), changed.end(),
                          [&](const std::string& t) { return s->tables.count(t); });
          if (touched) s->deliver();
        });
    LiveSubscription subscription(&db, id, state);
    state->deliver();
    return subscription;
  });
}

}  // namespace morvane
