// Background work: results and exceptions come back on the UI thread, and a failure
// nobody handles reaches the error sink while the application keeps running.
#include "app/background/background_runner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/errors/morvane_error.h"

namespace morvane {
namespace {

// Handles events while it waits, because onDone is delivered through the UI thread's event loop
// and a plain sleep would hold it up. The condition is tested again at the end, so a timeout
// returns false.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return condition();
}

bool onUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Collects the codes of what reaches the sink.
struct RecordingSink {
  RecordingSink() {
    // The lock lets errors arrive on one thread while received() copies the list on another.
    sink.setHandler([this](std::exception_ptr error) {
      const std::lock_guard lock(mutex);
      // An exception_ptr can be examined only by rethrowing it. The "std: " prefix keeps standard
      // exceptions apart from the coded ones.
      try {
        std::rethrow_exception(error);
      } catch (const MorvaneError& e) {
        codes.push_back(e.code());
      } catch (const std::exception& e) {
        codes.push_back(std::string("std: ") + e.what());
      }
    });
  }
  std::vector<std::string> received() {
    const std::lock_guard lock(mutex);
    return codes;
  }
  std::mutex mutex;
  std::vector<std::string> codes;
  // Declared last so that it is destroyed first, while the mutex and the list its handler uses
  // still exist.
  ErrorSink sink;
};

TEST(BackgroundRunner, RunsWorkOffTheUiThreadAndDeliversTheResultOnIt) {
  RecordingSink recorder;
  // The runner is declared after the recorder, so it is destroyed before the sink it refers to.
  BackgroundRunner runner(recorder.sink);
  // Both flags start with the value the test rejects, so they pass only if the two callbacks
  // really set them.
  bool workOnUi = true;
  bool doneOnUi = false;
  std::optional<int> answer;
  runner.runInBackground(
      [&] {
        workOnUi = onUiThread();
        return std::make_unique<int>(42);  // move-only results are fine
      },
      [&](BackgroundResult<std::unique_ptr<int>>& result) {
        doneOnUi = onUiThread();
        // Set after doneOnUi, since the wait below ends as soon as the answer is there.
        answer = *result.value();
      });
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, 42);
  EXPECT_FALSE(workOnUi);
  EXPECT_TRUE(doneOnUi);
  EXPECT_TRUE(recorder.received().empty());
}

TEST(BackgroundRunner, AHandledExceptionReachesOnDoneAndNotTheSink) {
  RecordingSink recorder;
  BackgroundRunner runner(recorder.sink);
  std::string caught;
  // Reading value() rethrows the work's exception inside onDone; caught there, it counts as
  // handled.
  runner.runInBackground([]() -> int { throw ValidationError("party_required"); },
                         [&](BackgroundResult<int>& result) {
                           try {
                             result.value();
                           } catch (const ValidationError& e) {
                             caught = e.messageKey();
                           }
                         });
  ASSERT_TRUE(waitUntil([&] { return !caught.empty(); }));
  EXPECT_EQ(caught, "party_required");
  // Another round of events gives a stray report the chance to arrive before the sink is checked
  // for being empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder.received().empty());
}

TEST(BackgroundRunner, UnhandledExceptionsReachTheSinkAndTheApplicationKeepsRunning) {
  RecordingSink recorder;
  BackgroundRunner runner(recorder.sink);
  // Work that fails while onDone ignores the result.
  runner.runInBackground([] { throw IntegerOverflow(); }, [](BackgroundResult<void>&) {});
  // Work that fails while onDone rethrows it by reading the value.
  runner.runInBackground([]() -> int { throw MorvaneError("period_closed", "books closed"); },
                         [](BackgroundResult<int>& result) { result.value(); });
  // Work that fails with nobody waiting for it.
  runner.runInBackground([] { throw std::runtime_error("disk full"); });
  // Work that succeeds while onDone itself fails.
  runner.runInBackground([] { return 1; },
                         [](BackgroundResult<int>&) { throw ValidationError("x"); });
  // Each of the four jobs fails in its own way and must be reported exactly once.
  ASSERT_TRUE(waitUntil([&] { return recorder.received().size() == 4; }));
  auto codes = recorder.received();
  // The jobs may finish in any order, so the codes are sorted to match the alphabetical list. A
  // ValidationError shows up under its code "validation", not under the key it was made with.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"integer_overflow", "period_closed", "std: disk full",
                                             "validation"}));

  // One more job on the same runner shows that the failures before it did not stop it.
  bool stillWorks = false;
  runner.runInBackground([] { return true; },
                         [&](BackgroundResult<bool>& result) { stillWorks = result.value(); });
  EXPECT_TRUE(waitUntil([&] { return stillWorks; }));
  EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST(BackgroundRunner, AReceiverThatIsGoneHearsNothingAndItsFailureGoesToTheSink) {
  RecordingSink recorder;
  BackgroundRunner runner(recorder.sink);
  auto receiver = std::make_unique<QObject>();
  // The promise holds the work back until the receiver has been destroyed; without it the work
  // could finish first and onDone might run.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool heard = false;
  runner.runInBackground(
      [released]() -> int {
        released.wait();
        throw ValidationError("closed_screen");
      },
      [&](BackgroundResult<int>&) { heard = true; }, receiver.get());
  // The order matters: the receiver goes first, and only then may the work throw.
  receiver.reset();
  release.set_value();
  // The report to the sink is the only sign that the work has ended, so heard is checked after it.
  ASSERT_TRUE(waitUntil([&] { return !recorder.received().empty(); }));
  EXPECT_FALSE(heard);
  EXPECT_EQ(recorder.received(), std::vector<std::string>{"validation"});
}

}  // namespace
}  // namespace morvane
