// The manual scheduler that tests drive, through the shared scheduler cases and the
// ordering rules that time-driven tests rely on; and the cancellation of a timer.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "support/contracts/scheduler_contract.h"
#include "support/manual_scheduler.h"

namespace morvane {
namespace {

// Runs the shared scheduler contract on a clock moved by hand, then checks the order and the times
// at which due callbacks run, and lastly that cancelling a timer waits for a running callback. No
// real time passes in the manual cases: waitFor() advances by the full duration and tests its
// condition once.
struct ManualSchedulerMaker {
  ManualScheduler scheduler;
  void pass(std::chrono::milliseconds d) { scheduler.advance(d); }
  template <typename Condition>
  bool waitFor(std::chrono::milliseconds d, Condition condition) {
    scheduler.advance(d);
    return condition();
  }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Manual, SchedulerContract, ManualSchedulerMaker);

namespace {

// The timer is due at exactly 1500 ms: nothing happens at 1499, and one more millisecond fires it.
// A one-shot timer is no longer pending afterwards.
TEST(ManualScheduler, FiresATimerOnlyWhenTheClockPassesItsDueTime) {
  ManualScheduler scheduler;
  const std::int64_t start = scheduler.now();
  std::vector<std::int64_t> firedAt;
  const Timer timer = scheduler.after(1500ms, [&] { firedAt.push_back(scheduler.now()); });
  scheduler.advance(1499ms);
  EXPECT_TRUE(firedAt.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(firedAt, std::vector<std::int64_t>{start + 1500});
  EXPECT_EQ(scheduler.pending(), 0u);
}

TEST(ManualScheduler, RunsEverythingDueInOneStepInOrderOfDueTime) {
  ManualScheduler scheduler;
  const std::int64_t start = scheduler.now();
  std::vector<std::pair<char, std::int64_t>> runs;
  const auto note = [&](char name) { runs.emplace_back(name, scheduler.now() - start); };
  // Declared outside the callback so that the inner timer's handle outlives the callback that sets
  // it.
  Timer nested;
  const Timer sync = scheduler.every(60s, [&] { note('s'); });
  const Timer soon = scheduler.after(1500ms, [&] {
    note('o');
    nested = scheduler.after(500ms, [&] { note('n'); });  // due inside the same step
  });
  const Timer tie = scheduler.after(60s, [&] { note('t'); });  // set after sync, same time
  // The clock stops at each due time on the way. At 1500 the callback sets a timer for 2000, which
  // still runs in this step; at 60000 the timer set first goes first.
  scheduler.advance(120s);
  const std::vector<std::pair<char, std::int64_t>> expected = {
      {'o', 1500}, {'n', 2000}, {'s', 60000}, {'t', 60000}, {'s', 120000}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(scheduler.now(), start + 120000);
}

TEST(Timer, CancelWaitsForARunInProgressOnAnotherThread) {
  auto control = std::make_shared<TimerControl>();
  Timer timer(control);
  std::promise<void> started;
  std::atomic<bool> finished = false;
  std::thread runner([&] {
    control->runUnlessCancelled([&] {
      started.set_value();
      std::this_thread::sleep_for(100ms);
      finished = true;
    });
  });
  // Without this wait cancel() could come first, and the callback would never run.
  started.get_future().wait();
  timer.cancel();
  // The callback sleeps for 100 ms before setting the flag, so a cancel() that returned early
  // would find it still false.
  EXPECT_TRUE(finished);
  EXPECT_FALSE(control->runUnlessCancelled([] { ADD_FAILURE() << "ran after cancel"; }));
  runner.join();
}

}  // namespace
}  // namespace morvane
