// The scheduler of the real program: Qt timers on a thread of the scheduler's own, so
// callbacks never run on (or wait for) the UI thread and run one at a time. now() is
// the system clock. A callback's exception goes to the error sink and the timer keeps
// its schedule. Destroying the scheduler stops its thread; no callback runs after that.
#pragma once

#include <QThread>

#include <memory>

#include "core/platform/scheduler.h"

namespace morvane {

class ErrorSink;

class QtScheduler : public Scheduler {
 public:
  explicit QtScheduler(ErrorSink& sink);
  ~QtScheduler() override;
  QtScheduler(const QtScheduler&) = delete;
  QtScheduler& operator=(const QtScheduler&) = delete;

  std::int64_t now() const override;
  Timer after(std::chrono::milliseconds delay, Callback callback) override;
  Timer every(std::chrono::milliseconds interval, Callback callback) override;

 private:
  Timer add(std::chrono::milliseconds delay, bool repeat, Callback callback);

  ErrorSink& sink_;
  QThread thread_;
  std::unique_ptr<QObject> context_;  // lives on thread_; parent of every QTimer
};

}  // namespace morvane
