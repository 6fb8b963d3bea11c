// The Qt timer scheduler through the shared scheduler cases in real (short) time, and
// what only a real scheduler shows: its thread and its error boundary.
#include "app/platform/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

#include "app/background/error_sink.h"
#include "core/errors/morvane_error.h"
#include "support/contracts/scheduler_contract.h"

namespace morvane {
namespace {

struct QtSchedulerMaker {
  ErrorSink sink;
  QtScheduler scheduler{sink};

  void pass(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }
  // Real timers fire a little late, above all on a loaded machine: allow a margin.
  template <typename Condition>
  bool waitFor(std::chrono::milliseconds d, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + d + std::chrono::seconds(10);
    std::this_thread::sleep_for(d);
    while (!condition() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, SchedulerContract, QtSchedulerMaker);

namespace {

TEST(QtScheduler, CallbacksRunOffTheUiThreadAndFailuresGoToTheSink) {
  QtSchedulerMaker maker;
  std::atomic<int> failures = 0;
  maker.sink.setHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const ValidationError& e) {
      if (e.messageKey() == "tick") ++failures;
    } catch (...) {
    }
  });
  std::atomic<bool> onUiThread = true;
  const Timer timer = maker.scheduler.every(std::chrono::milliseconds(20), [&] {
    onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    throw ValidationError("tick");
  });
  ASSERT_TRUE(maker.waitFor(std::chrono::milliseconds(40), [&] { return failures >= 2; }));
  EXPECT_FALSE(onUiThread);
}

}  // namespace
}  // namespace morvane
