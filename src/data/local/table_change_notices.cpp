// Listener bookkeeping; listeners are called outside the lock so they may subscribe,
// unsubscribe or query the database themselves.
#include "data/local/table_change_notices.h"

#include <vector>

namespace morvane {

std::uint64_t TableChangeNotices::subscribe(Listener listener) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void TableChangeNotices::unsubscribe(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

void TableChangeNotices::deliver(const std::set<std::string>& tables) const {
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  }
  for (const auto& listener : listeners) {
    try {
      listener(tables);
    } catch (...) {
      // The listener's own boundary reports its failure; the commit stands.
    }
  }
}

}  // namespace morvane
