/*
 * Moves tasks to a thread pool and their outcomes back to the thread that made the runner, sending
 * what escapes either to the error sink.
 */
#include "app/background/background_runner.h"

#include <QThreadPool>

namespace morvane {

BackgroundRunner::BackgroundRunner(ErrorSink& sink, int maxThreads)
    : sink_(sink), pool_(std::make_unique<QThreadPool>()), uiContext_(std::make_unique<QObject>()) {
  if (maxThreads > 0) pool_->setMaxThreadCount(maxThreads);
}

BackgroundRunner::~BackgroundRunner() {
  // Waiting comes first: a running task still uses this object and posts its outcome to
  // uiContext_, which must exist until the task ends.
  pool_->waitForDone();
  // Deleting the context drops the deliveries still queued for it.
  uiContext_.reset();
}

void BackgroundRunner::start(std::function<void()> task) {
  pool_->start([this, task = std::move(task)] {
    try {
      task();
    } catch (...) {
      sink_.report(std::current_exception());
    }
  });
}

void BackgroundRunner::deliver(std::function<void()> task) {
  QMetaObject::invokeMethod(
      uiContext_.get(),
      [this, task = std::move(task)] {
        try {
          task();
        } catch (...) {
          sink_.report(std::current_exception());
        }
      },
      Qt::QueuedConnection);
}

}  // namespace morvane
