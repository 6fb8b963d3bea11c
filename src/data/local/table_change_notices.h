// Who wants to hear which tables a committed write changed. The database delivers each
// notice on the thread that ran the write (the worker of a business database), after
// the commit; live queries re-run from here. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace morvane {

class TableChangeNotices {
 public:
  using Listener = std::function<void(const std::set<std::string>& tables)>;

  // Returns the id that unsubscribe takes.
  std::uint64_t subscribe(Listener listener);
  void unsubscribe(std::uint64_t id);

  // Calls every listener with `tables`. A listener that throws does not keep the
  // others from hearing, and its failure does not reach the writer, whose work is
  // committed already.
  void deliver(const std::set<std::string>& tables) const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, Listener> listeners_;
};

}  // namespace morvane
