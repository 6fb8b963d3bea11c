// Where failures that nobody handled end up: an exception escaping background work,
// a completion handler or a timer callback. The error log connects its handler here
// once it exists; until then the failure is written to standard error. Reporting never
// throws and never ends the process. Safe to use from any thread; the handler is
// called on the thread that reports.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>

namespace morvane {

class ErrorSink {
 public:
  using Handler = std::function<void(std::exception_ptr)>;

  ErrorSink() = default;
  explicit ErrorSink(Handler handler) : handler_(std::move(handler)) {}
  ErrorSink(const ErrorSink&) = delete;
  ErrorSink& operator=(const ErrorSink&) = delete;

  // Replaces the handler; an empty handler restores writing to standard error.
  void setHandler(Handler handler);
  void report(std::exception_ptr error) const noexcept;

  // One line about an exception: its type's code and message where it has them.
  static std::string describe(std::exception_ptr error);

 private:
  mutable std::mutex mutex_;
  Handler handler_;
};

}  // namespace morvane
