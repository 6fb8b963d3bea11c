// A scheduler whose time moves only when a test advances it. Callbacks run on the
// thread that calls advance(), in order of their due time (timers due at the same
// moment in the order they were set), and now() inside a callback is its due time.
// Timers that callbacks set while advancing run too if they fall due within the step.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/platform/scheduler.h"
#include "manual_clock.h"

namespace morvane {

class ManualScheduler : public Scheduler {
 public:
  explicit ManualScheduler(std::int64_t startMs = ManualClock::kDefaultStart) : now_(startMs) {}

  std::int64_t now() const override;
  Timer after(std::chrono::milliseconds delay, Callback callback) override;
  Timer every(std::chrono::milliseconds interval, Callback callback) override;

  // Moves time forward by step, running every timer that falls due on the way. An
  // exception from a callback passes out of advance(); time then stands at its due time.
  void advance(std::chrono::milliseconds step);
  // The number of timers set and not yet cancelled or finished.
  std::size_t pending() const;

 private:
  struct Entry {
    std::int64_t due;
    std::uint64_t order;
    std::int64_t interval;  // 0 for a one-shot timer
    std::shared_ptr<Callback> callback;
    std::shared_ptr<TimerControl> control;
  };
  Timer add(std::int64_t delay, std::int64_t interval, Callback callback);

  mutable std::mutex mutex_;
  std::int64_t now_;
  std::uint64_t nextOrder_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace morvane
