// Holds work on another thread at a point of the test's choosing until the test lets it go:
// the work calls wait(), the test sees that it got there (reached) and calls release().
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace morvane {

struct ThreadGate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::atomic<bool> reached{false};

  void wait() {
    reached = true;
    std::unique_lock lock(mutex);
    opened.wait(lock, [this] { return open; });
  }
  void release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

}  // namespace morvane
