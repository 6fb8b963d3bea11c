// A scheduler on real time for benchmarks without an event loop: one thread of its own
// runs the callbacks when they fall due, one at a time. The live queries of a benchmark's
// database wait out bursts of commits by it, as they do in the program.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "core/platform/scheduler.h"

namespace morvane::bench {

class ThreadScheduler : public Scheduler {
 public:
  ThreadScheduler() : thread_([this] { loop(); }) {}
  ~ThreadScheduler() override {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  ThreadScheduler(const ThreadScheduler&) = delete;
  ThreadScheduler& operator=(const ThreadScheduler&) = delete;

  std::int64_t now() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  Timer after(std::chrono::milliseconds delay, Callback callback) override {
    auto control = std::make_shared<TimerControl>();
    add(Due::clock::now() + delay, {control, std::move(callback), {}});
    return Timer(control);
  }

  Timer every(std::chrono::milliseconds interval, Callback callback) override {
    auto control = std::make_shared<TimerControl>();
    add(Due::clock::now() + interval, {control, std::move(callback), interval});
    return Timer(control);
  }

 private:
  using Due = std::chrono::steady_clock::time_point;
  struct Entry {
    std::shared_ptr<TimerControl> control;
    Callback callback;
    std::chrono::milliseconds repeat;
  };

  void add(Due due, Entry entry) {
    {
      std::lock_guard lock(mutex_);
      queue_.emplace(due, std::move(entry));
    }
    wake_.notify_all();
  }

  void loop() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
      if (queue_.empty()) {
        wake_.wait(lock);
        continue;
      }
      const auto first = queue_.begin();
      if (first->first > Due::clock::now()) {
        wake_.wait_until(lock, first->first);
        continue;
      }
      Entry entry = std::move(first->second);
      queue_.erase(first);
      lock.unlock();
      const bool ran = entry.control->runUnlessCancelled(entry.callback);
      lock.lock();
      if (ran && entry.repeat.count() > 0) {
        const auto next = Due::clock::now() + entry.repeat;
        queue_.emplace(next, std::move(entry));
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Due, Entry> queue_;
  bool ending_ = false;
  std::thread thread_;  // last, so it starts after the members it uses
};

}  // namespace morvane::bench
