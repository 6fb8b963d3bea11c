// The behaviour every Scheduler shares, as a typed test suite. The maker holds the
// scheduler and moves time: pass(d) lets d go by (a manual scheduler advances, a real
// one sleeps), waitFor(d, condition) lets d go by and, for a real scheduler, waits a
// little longer for the condition. Counters are atomic because real callbacks run on
// another thread. Include this header in one test file per program only.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "core/platform/scheduler.h"

namespace morvane {

template <typename Maker>
class SchedulerContract : public testing::Test {
 protected:
  Maker maker;
};

TYPED_TEST_SUITE_P(SchedulerContract);

using namespace std::chrono_literals;

TYPED_TEST_P(SchedulerContract, OneShotTimerFiresOnceAfterItsDelay) {
  std::atomic<int> fired = 0;
  const Timer timer = this->maker.scheduler.after(200ms, [&] { ++fired; });
  this->maker.pass(0ms);
  EXPECT_EQ(fired, 0);
  ASSERT_TRUE(this->maker.waitFor(200ms, [&] { return fired == 1; }));
  this->maker.pass(400ms);
  EXPECT_EQ(fired, 1);
}

TYPED_TEST_P(SchedulerContract, CancelledOrDroppedTimerNeverFires) {
  std::atomic<int> fired = 0;
  Timer cancelled = this->maker.scheduler.after(100ms, [&] { ++fired; });
  cancelled.cancel();
  EXPECT_FALSE(cancelled.active());
  {
    const Timer dropped = this->maker.scheduler.every(50ms, [&] { ++fired; });
  }
  Timer replaced = this->maker.scheduler.after(100ms, [&] { ++fired; });
  replaced = Timer();
  this->maker.pass(300ms);
  EXPECT_EQ(fired, 0);
}

TYPED_TEST_P(SchedulerContract, RepeatingTimerFiresUntilCancelled) {
  std::atomic<int> fired = 0;
  Timer timer = this->maker.scheduler.every(50ms, [&] { ++fired; });
  ASSERT_TRUE(this->maker.waitFor(150ms, [&] { return fired >= 3; }));
  timer.cancel();
  const int afterCancel = fired;
  this->maker.pass(250ms);
  EXPECT_EQ(fired, afterCancel);
}

TYPED_TEST_P(SchedulerContract, CallbackMayCancelItsOwnTimer) {
  std::mutex mutex;
  std::optional<Timer> timer;
  std::atomic<int> fired = 0;
  {
    const std::lock_guard lock(mutex);
    timer = this->maker.scheduler.every(50ms, [&] {
      const std::lock_guard inner(mutex);
      if (++fired == 2) timer->cancel();
    });
  }
  ASSERT_TRUE(this->maker.waitFor(100ms, [&] { return fired == 2; }));
  this->maker.pass(200ms);
  EXPECT_EQ(fired, 2);
}

TYPED_TEST_P(SchedulerContract, TimersMayBeSetFromAnyThread) {
  std::atomic<int> fired = 0;
  Timer timer;
  std::thread([&] { timer = this->maker.scheduler.after(50ms, [&] { ++fired; }); }).join();
  EXPECT_TRUE(this->maker.waitFor(50ms, [&] { return fired == 1; }));
}

TYPED_TEST_P(SchedulerContract, NowIsMillisecondsSinceTheEpochAndMovesWithTime) {
  const std::int64_t before = this->maker.scheduler.now();
  EXPECT_GT(before, 1'600'000'000'000);  // after September 2020
  EXPECT_LT(before, 4'100'000'000'000);  // before 2100
  this->maker.pass(100ms);
  EXPECT_GE(this->maker.scheduler.now() - before, 100);
}

REGISTER_TYPED_TEST_SUITE_P(SchedulerContract, OneShotTimerFiresOnceAfterItsDelay,
                            CancelledOrDroppedTimerNeverFires, RepeatingTimerFiresUntilCancelled,
                            CallbackMayCancelItsOwnTimer, TimersMayBeSetFromAnyThread,
                            NowIsMillisecondsSinceTheEpochAndMovesWithTime);

}  // namespace morvane
