// A read that the one who asked for it may give up while it runs: a live query whose
// last watcher has gone. While an AbandonableRead is in scope on a thread, the
// statements that thread steps on a read connection stop, failing with SQLite's
// interrupt code, soon after the flag is set, so a reading nobody waits for no longer
// holds its snapshot of the log (which keeps checkpoints from finishing) or a reader
// thread. Work on the writer's worker is never stopped this way.
#pragma once

#include <atomic>

namespace morvane {

class AbandonableRead {
 public:
  explicit AbandonableRead(const std::atomic<bool>& abandoned);
  ~AbandonableRead();
  AbandonableRead(const AbandonableRead&) = delete;
  AbandonableRead& operator=(const AbandonableRead&) = delete;

 private:
  const std::atomic<bool>* outer_;
};

// Whether the read in scope on this thread has been given up (false without one).
bool readAbandonedHere();

}  // namespace morvane
