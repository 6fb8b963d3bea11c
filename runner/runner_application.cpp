/*
 * Passes events on to Qt inside a try block; an exception that escapes goes to the installed
 * handler or to standard error, and the event then counts as not handled.
 */
#include "runner_application.h"

#include <cstdio>

namespace morvane {

bool RunnerApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    ErrorHandler handler;
    {
      std::lock_guard lock(mutex_);
      // The copy is called after the lock is released, so a handler may call setErrorHandler
      // without deadlocking on mutex_.
      handler = handler_;
    }
    try {
      if (handler) {
        handler(error);
        return false;
      }
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Morvane: unhandled error: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "Morvane: unhandled error\n");
    }
    return false;
  }
}

void RunnerApplication::setErrorHandler(ErrorHandler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

RunnerApplication* RunnerApplication::current() {
  return dynamic_cast<RunnerApplication*>(QCoreApplication::instance());
}

}  // namespace morvane
