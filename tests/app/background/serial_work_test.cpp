// Serial work: pieces asked for in a row run off the UI thread one after the other in
// that order, and a failing job reaches the error sink without stopping the next.
#include "app/background/serial_work.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/background/background_runner.h"
#include "core/errors/morvane_error.h"

namespace morvane {
namespace {

TEST(SerialWork, PiecesRunOffTheUiThreadOneAtATimeInTheOrderAsked) {
  std::atomic<int> reported = 0;
  ErrorSink sink([&](std::exception_ptr) { ++reported; });
  auto runner = std::make_shared<BackgroundRunner>(sink, 8);
  SerialWork writes(runner);
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> running = 0;
  std::atomic<bool> overlapped = false;
  std::atomic<bool> onUi = false;
  for (int i = 0; i < 40; ++i) {
    writes.run([&, i] {
      if (running.fetch_add(1) != 0) overlapped = true;
      if (QThread::currentThread() == QCoreApplication::instance()->thread()) onUi = true;
      // The earlier pieces take longer, so a pool running them side by side would swap them.
      std::this_thread::sleep_for(std::chrono::microseconds(i < 5 ? 3000 : 100));
      {
        const std::lock_guard lock(mutex);
        order.push_back(i);
      }
      --running;
      if (i == 7) throw MorvaneError("preferences", "the disk is full");
    });
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const std::lock_guard lock(mutex);
        return order.size() == 40;
      },
      10000));
  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(onUi);
  std::vector<int> expected(40);
  for (int i = 0; i < 40; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reported == 1; }, 5000));
}

}  // namespace
}  // namespace morvane
