// How far a long piece of work has got, and whether the person asked it to stop: the work
// counts its steps and checks the flag between them; the screen that started it reads both
// from its own thread and sets the flag. Safe to share between the two threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "core/errors/morvane_error.h"

namespace morvane {

// Thrown by the work at its next step after a cancel.
class WorkCancelled : public MorvaneError {
 public:
  WorkCancelled() : MorvaneError("work_cancelled", "The work was cancelled.") {}
};

class WorkProgress {
 public:
  void addToTotal(std::size_t steps) { total_ += steps; }
  // Counts one step done; throws WorkCancelled instead once cancel() was called.
  void step() {
    checkCancelled();
    ++done_;
  }
  void checkCancelled() const {
    if (cancelled_) throw WorkCancelled();
  }
  // For work that reports its own counts (done of total so far) instead of stepping.
  void set(std::size_t done, std::size_t total) {
    total_ = total;
    done_ = done;
  }
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

  std::size_t total() const { return total_; }
  // The steps done, never more than the total.
  std::size_t done() const { return std::min<std::size_t>(done_, total_); }
  // The share done in whole percent, 0 while the total is unknown.
  int percent() const {
    const std::size_t all = total_;
    return all == 0 ? 0 : static_cast<int>(done() * 100 / all);
  }

 private:
  std::atomic<std::size_t> done_{0};
  std::atomic<std::size_t> total_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace morvane
