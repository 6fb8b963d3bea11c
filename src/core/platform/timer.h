// The handle of one scheduled callback. A Timer owns its callback's right to run:
// cancelling it or destroying it means the callback never starts again, and once
// cancel() returns no run of it is still in progress (unless cancel() is called from
// inside that very callback). Schedulers share a TimerControl with the handle.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace morvane {

// The state one timer shares between its scheduler and its handle.
class TimerControl {
 public:
  // Stops further runs and waits for a run in progress on another thread. Because the
  // wait happens here, a callback must never wait for the thread that cancels it.
  void cancel();
  bool cancelled() const { return cancelled_.load(); }

  // For schedulers: runs callback unless the timer is cancelled; returns whether it ran.
  bool runUnlessCancelled(const std::function<void()>& callback);

 private:
  std::atomic<bool> cancelled_{false};
  std::recursive_mutex running_;
};

class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<TimerControl> control) : control_(std::move(control)) {}
  Timer(Timer&& other) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { cancel(); }

  void cancel();
  // True while the timer is set and not cancelled (a fired one-shot stays "active").
  bool active() const { return control_ && !control_->cancelled(); }

 private:
  std::shared_ptr<TimerControl> control_;
};

}  // namespace morvane
