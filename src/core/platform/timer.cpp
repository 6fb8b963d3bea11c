// Cancellation of scheduled callbacks shared by every scheduler. The run lock is
// recursive so that a callback may cancel its own timer without deadlocking.
#include "core/platform/timer.h"

namespace morvane {

void TimerControl::cancel() {
  cancelled_.store(true);
  // Taking the lock waits for a run in progress; the same thread passes straight through.
  const std::lock_guard lock(running_);
}

bool TimerControl::runUnlessCancelled(const std::function<void()>& callback) {
  const std::lock_guard lock(running_);
  if (cancelled_.load()) return false;
  callback();
  return true;
}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    control_ = std::move(other.control_);
  }
  return *this;
}

void Timer::cancel() {
  if (control_) control_->cancel();
}

}  // namespace morvane
