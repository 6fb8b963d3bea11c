// Every QTimer is made, fired and deleted on the scheduler's thread. A cancelled timer
// is not stopped from the cancelling thread (QTimer allows no cross-thread calls); it
// finds itself cancelled at its next tick and deletes itself, so a cancelled timer
// costs at most one more wake-up.
#include "app/platform/qt_scheduler.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/background/error_sink.h"

namespace morvane {

QtScheduler::QtScheduler(ErrorSink& sink) : sink_(sink), context_(std::make_unique<QObject>()) {
  thread_.setObjectName(QStringLiteral("scheduler"));
  context_->moveToThread(&thread_);
  thread_.start();
}

QtScheduler::~QtScheduler() {
  // Qt stops a timer only on the thread it lives on: the timers are stopped there and
  // handed with their parent to this thread, which deletes them once the thread ended.
  QThread* here = QThread::currentThread();
  if (here != &thread_ && thread_.isRunning()) {
    QMetaObject::invokeMethod(
        context_.get(),
        [context = context_.get(), here] {
          for (QTimer* timer : context->findChildren<QTimer*>()) timer->stop();
          context->moveToThread(here);
        },
        Qt::BlockingQueuedConnection);
  }
  thread_.quit();
  thread_.wait();
  context_.reset();
}

std::int64_t QtScheduler::now() const { return QDateTime::currentMSecsSinceEpoch(); }

Timer QtScheduler::after(std::chrono::milliseconds delay, Callback callback) {
  return add(std::max(delay, std::chrono::milliseconds(0)), false, std::move(callback));
}

Timer QtScheduler::every(std::chrono::milliseconds interval, Callback callback) {
  if (interval.count() <= 0) throw std::invalid_argument("a repeating timer needs an interval");
  return add(interval, true, std::move(callback));
}

Timer QtScheduler::add(std::chrono::milliseconds delay, bool repeat, Callback callback) {
  if (delay.count() > std::numeric_limits<int>::max()) {
    throw std::invalid_argument("a timer cannot wait longer than 24 days");
  }
  auto control = std::make_shared<TimerControl>();
  auto shared = std::make_shared<Callback>(std::move(callback));
  ErrorSink* sink = &sink_;
  QObject* context = context_.get();
  QMetaObject::invokeMethod(
      context,
      [context, control, shared, sink, repeat, delay] {
        if (control->cancelled()) return;
        auto* timer = new QTimer(context);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(!repeat);
        timer->setInterval(static_cast<int>(delay.count()));
        QObject::connect(timer, &QTimer::timeout, timer, [timer, control, shared, sink, repeat] {
          try {
            control->runUnlessCancelled(*shared);
          } catch (...) {
            sink->report(std::current_exception());
          }
          if (!repeat || control->cancelled()) timer->deleteLater();
        });
        timer->start();
      },
      Qt::QueuedConnection);
  return Timer(std::move(control));
}

}  // namespace morvane
