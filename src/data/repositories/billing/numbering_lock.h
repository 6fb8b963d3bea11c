// The one-at-a-time gate of numbering and recording in an open business. Every write
// that takes a document or receipt number holds it from reading the highest number to
// the commit, so two documents of one series never take the same number. The lock
// belongs to the business: the provider keeps one per open business and hands it to
// each repository it builds (a repository is rebuilt whenever rights or the firm
// change). Safe to call from any thread; the holder may take it again.
#pragma once

#include <mutex>

namespace morvane {

class NumberingLock {
 public:
  std::unique_lock<std::recursive_mutex> hold() {
    return std::unique_lock<std::recursive_mutex>(mutex_);
  }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace morvane
