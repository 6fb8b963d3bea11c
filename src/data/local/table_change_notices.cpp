// Listener bookkeeping; listeners are called outside the lock so they may subscribe,
// unsubscribe or query the database themselves. Each call is registered under the lock
// before it starts, and only while its listener is still subscribed, so unsubscribe
// knows every call it has to wait for.
#include "data/local/table_change_notices.h"

#include <vector>

namespace morvane {

std::uint64_t TableChangeNotices::subscribe(Listener listener) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = nextId_++;
  listeners_.emplace(id, std::make_shared<const Listener>(std::move(listener)));
  return id;
}

void TableChangeNotices::unsubscribe(std::uint64_t id) {
  std::unique_lock lock(mutex_);
  listeners_.erase(id);
  const auto self = std::this_thread::get_id();
  callEnded_.wait(lock, [&] {
    const auto [first, last] = calling_.equal_range(id);
    for (auto it = first; it != last; ++it) {
      if (it->second != self) return false;
    }
    return true;
  });
}

void TableChangeNotices::deliver(const std::set<std::string>& tables) const {
  std::vector<std::uint64_t> ids;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
  }
  const auto self = std::this_thread::get_id();
  for (const std::uint64_t id : ids) {
    std::shared_ptr<const Listener> listener;
    std::multimap<std::uint64_t, std::thread::id>::iterator call;
    {
      std::lock_guard lock(mutex_);
      const auto found = listeners_.find(id);
      if (found == listeners_.end()) continue;  // unsubscribed meanwhile
      listener = found->second;
      call = calling_.emplace(id, self);
    }
    try {
      (*listener)(tables);
    } catch (...) {
      // The listener's own boundary reports its failure; the commit stands.
    }
    {
      std::lock_guard lock(mutex_);
      calling_.erase(call);
    }
    callEnded_.notify_all();
  }
}

}  // namespace morvane
