// A clock that stands still until a test sets or advances it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "core/platform/clock.h"

namespace morvane {

class ManualClock : public Clock {
 public:
  // 2023-11-14T22:13:20Z: an ordinary day, far from any epoch edge.
  static constexpr std::int64_t kDefaultStart = 1'700'000'000'000;

  explicit ManualClock(std::int64_t startMs = kDefaultStart) : now_(startMs) {}

  std::int64_t now() const override { return now_.load(); }
  void set(std::int64_t ms) { now_.store(ms); }
  void advance(std::chrono::milliseconds step) { now_.fetch_add(step.count()); }

 private:
  std::atomic<std::int64_t> now_;
};

}  // namespace morvane
