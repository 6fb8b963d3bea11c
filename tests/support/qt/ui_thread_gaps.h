// Watches the UI thread while it lives: a 10 ms timer on the event loop, and the longest
// time between two of its turns. A test that builds or prints something heavy checks
// that the loop kept turning meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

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

  // The longest time in milliseconds between two turns so far, the time since the last
  // turn included.
  std::int64_t longestMs() const {
    return std::max<std::int64_t>(longest_, clock_.elapsed() - last_);
  }
  int turns() const { return turns_; }

 private:
  void turn() {
    const std::int64_t now = clock_.elapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    ++turns_;
  }

  QElapsedTimer clock_;
  QTimer timer_;
  std::int64_t last_ = 0;
  std::int64_t longest_ = 0;
  int turns_ = 0;
};

// Lets the event loop run until it turns freely (no gap of 50 ms in 300 ms), so a page
// that is still drawing what it was given first does not count against what a test
// watches next. Gives up after 100 tries.
inline void settleUntilQuiet() {
  for (int tries = 0; tries < 100; ++tries) {
    const UiThreadGaps quiet;
    QTest::qWait(300);
    if (quiet.longestMs() < 50) return;
  }
}

}  // namespace morvane
