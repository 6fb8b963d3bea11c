/*
 * Passes a reported exception to the handler, and falls back to one line on standard error when no
 * handler is set or the handler throws.
 */
#include "app/background/error_sink.h"

#include <cstdio>

#include "core/errors/morvane_error.h"

namespace morvane {
namespace {

void writeToStandardError(const std::exception_ptr& error) {
  std::fprintf(stderr, "Morvane: unhandled error: %s\n", ErrorSink::describe(error).c_str());
}

}  // namespace

void ErrorSink::setHandler(Handler handler) {
  const std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void ErrorSink::report(std::exception_ptr error) const noexcept {
  // Nothing to report; past this point describe rethrows the pointer, which must not be null.
  if (!error) return;
  Handler handler;
  {
    const std::lock_guard lock(mutex_);
    // Calling a copy outside the lock lets the handler call setHandler or report again without
    // deadlock.
    handler = handler_;
  }
  try {
    if (handler) {
      handler(error);
      return;
    }
  } catch (...) {
    // A failing handler must not lose the original failure.
  }
  try {
    writeToStandardError(error);
  } catch (...) {
  }
}

std::string ErrorSink::describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const MorvaneError& e) {
    return e.code() + ": " + e.what();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace morvane
