// Watches the UI thread while it lives: a 10 ms timer on the event loop, and the longest
// time between two of its turns. A test that builds or prints something heavy checks
// that the loop kept turning meanwhile (`keptTurning`).
//
// Two measures of each gap: the wall-clock time, and the time the UI thread itself ran
// (its CPU time). Work left on the UI thread shows in both. A loaded machine that only
// keeps the thread waiting for a core shows in the first alone, so the limit is held by
// the thread's own time, and the wall-clock time only has to stay below a far looser
// bound that still catches the thread waiting on something (a lock, a future).
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstdint>

namespace morvane {

class UiThreadGaps {
 public:
  UiThreadGaps() {
    clock_.start();
    timer_.setInterval(10);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    timer_.start();
  }

  // The longest wall-clock time in milliseconds between two turns so far, the time since
  // the last turn included.
  std::int64_t longestMs() const {
    return std::max<std::int64_t>(longest_, clock_.elapsed() - last_);
  }
  // The longest time in milliseconds the UI thread ran between two turns so far.
  std::int64_t longestBusyMs() const {
    return std::max<std::int64_t>(longestBusy_, threadMs() - lastBusy_);
  }
  int turns() const { return turns_; }

  // Whether the loop kept turning: the thread never ran limitMs without a turn, and no
  // gap at all reached ten times that.
  testing::AssertionResult keptTurning(std::int64_t limitMs) const {
    const std::int64_t busy = longestBusyMs();
    const std::int64_t wall = longestMs();
    if (busy < limitMs && wall < 10 * limitMs) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the UI thread ran " << busy << " ms without a turn "
                                       << "(limit " << limitMs << "), its longest gap was " << wall
                                       << " ms (limit " << 10 * limitMs << ")";
  }

 private:
  static std::int64_t threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
  }

  void turn() {
    const std::int64_t now = clock_.elapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    const std::int64_t ran = threadMs();
    longestBusy_ = std::max(longestBusy_, ran - lastBusy_);
    lastBusy_ = ran;
    ++turns_;
  }

  QElapsedTimer clock_;
  QTimer timer_;
  std::int64_t last_ = 0;
  std::int64_t longest_ = 0;
  std::int64_t lastBusy_ = threadMs();
  std::int64_t longestBusy_ = 0;
  int turns_ = 0;
};

// Lets the event loop run until it turns freely (it never runs 50 ms without a turn in 300 ms), so
// a page that is still drawing what it was given first does not count against what a test watches
// next. Gives up after 100 tries.
inline void settleUntilQuiet() {
  for (int tries = 0; tries < 100; ++tries) {
    const UiThreadGaps quiet;
    QTest::qWait(300);
    if (quiet.longestBusyMs() < 50) return;
  }
}

}  // namespace morvane
