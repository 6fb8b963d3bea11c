// Timers and the current time for the engine's background jobs (sync every minute,
// shortly after a change, hourly jobs). Implementations are thread-safe: timers are set
// and cancelled from any thread, and callbacks run on a background thread of the
// scheduler (never the UI thread), one at a time.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "core/platform/clock.h"
#include "core/platform/timer.h"

namespace morvane {

class Scheduler : public Clock {
 public:
  using Callback = std::function<void()>;

  // Runs callback once, delay after now. The returned Timer cancels it when cancelled
  // or destroyed, so keep it for as long as the callback may run.
  [[nodiscard]] virtual Timer after(std::chrono::milliseconds delay, Callback callback) = 0;

  // Runs callback every interval, the first time one interval after now, until the
  // Timer is cancelled or destroyed.
  [[nodiscard]] virtual Timer every(std::chrono::milliseconds interval, Callback callback) = 0;
};

}  // namespace morvane
