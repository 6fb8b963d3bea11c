// Who wants to hear which tables a committed write changed. The database delivers each
// notice on the thread that ran the write (the worker of a business database), after
// the commit; live queries re-run from here. Once unsubscribe returns, that listener is
// not called again and no call of it is under way (unless unsubscribe was called from
// inside that call), so a listener may refer to objects that die right after. Safe to
// call from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace morvane {

class TableChangeNotices {
 public:
  using Listener = std::function<void(const std::set<std::string>& tables)>;

  // Returns the id that unsubscribe takes.
  std::uint64_t subscribe(Listener listener);
  // Waits for deliveries to this listener under way on other threads.
  void unsubscribe(std::uint64_t id);

  // Calls every listener with `tables`. A listener that throws does not keep the
  // others from hearing, and its failure does not reach the writer, whose work is
  // committed already.
  void deliver(const std::set<std::string>& tables) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable callEnded_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::shared_ptr<const Listener>> listeners_;
  // The calls under way: listener id and the thread making the call.
  mutable std::multimap<std::uint64_t, std::thread::id> calling_;
};

}  // namespace morvane
