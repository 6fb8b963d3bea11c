/*
 * Keeps timers in an unsorted list and lets advance() pick the earliest one, move the time to it
 * and run it, until none is due within the step. One mutex guards the list and the time, but is
 * released while a callback runs.
 */
#include "manual_scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace morvane {

std::int64_t ManualScheduler::now() const {
  const std::lock_guard lock(mutex_);
  return now_;
}

Timer ManualScheduler::after(std::chrono::milliseconds delay, Callback callback) {
  // A negative delay counts as zero; the timer still waits for the next advance(), and even a step
  // of zero runs it.
  return add(std::max<std::int64_t>(delay.count(), 0), 0, std::move(callback));
}

Timer ManualScheduler::every(std::chrono::milliseconds interval, Callback callback) {
  // An interval of 0 marks a one-shot entry, so it cannot stand for a repeating timer.
  if (interval.count() <= 0) throw std::invalid_argument("a repeating timer needs an interval");
  return add(interval.count(), interval.count(), std::move(callback));
}

Timer ManualScheduler::add(std::int64_t delay, std::int64_t interval, Callback callback) {
  auto control = std::make_shared<TimerControl>();
  const std::lock_guard lock(mutex_);
  entries_.push_back(Entry{now_ + delay, nextOrder_++, interval,
                           std::make_shared<Callback>(std::move(callback)), control});
  return Timer(std::move(control));
}

void ManualScheduler::advance(std::chrono::milliseconds step) {
  std::int64_t target;
  {
    const std::lock_guard lock(mutex_);
    target = now_ + std::max<std::int64_t>(step.count(), 0);
  }
  for (;;) {
    std::shared_ptr<Callback> callback;
    std::shared_ptr<TimerControl> control;
    {
      const std::lock_guard lock(mutex_);
      std::erase_if(entries_, [](const Entry& e) { return e.control->cancelled(); });
      const auto next =
          std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
          });
      if (next == entries_.end() || next->due > target) {
        now_ = target;
        return;
      }
      now_ = next->due;
      callback = next->callback;
      control = next->control;
      // Rescheduled before it runs, so a throwing callback leaves the repeat set. With every(10)
      // from 0, advance(25) runs it at 10 and 20 and leaves it due at 30. The new order number
      // puts it behind timers already set for the same moment.
      if (next->interval > 0) {
        next->due += next->interval;
        next->order = nextOrder_++;
      } else {
        entries_.erase(next);
      }
    }
    // Run without the lock, since a callback may call now(), after() or pending(), which take it.
    control->runUnlessCancelled(*callback);
  }
}

std::size_t ManualScheduler::pending() const {
  const std::lock_guard lock(mutex_);
  // Cancelled entries stay listed until the next advance(), so they are skipped here.
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& e) { return !e.control->cancelled(); }));
}

}  // namespace morvane
