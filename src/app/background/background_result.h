// The outcome of background work as its completion handler sees it: a value or the
// exception the work threw. Reading the value rethrows that exception. An error that
// the handler neither read nor rethrew counts as unhandled and goes to the error sink.
#pragma once

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace morvane {

template <typename T>
class BackgroundResult {
 public:
  static BackgroundResult success(T value) {
    BackgroundResult r;
    r.value_.emplace(std::move(value));
    return r;
  }
  static BackgroundResult failure(std::exception_ptr error) {
    BackgroundResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return !error_; }
  // The value, or the work's exception rethrown.
  T& value() {
    observed_ = true;
    if (error_) std::rethrow_exception(error_);
    return *value_;
  }
  std::exception_ptr error() const {
    observed_ = true;
    return error_;
  }
  // The error, when there was one and the handler did not look at it.
  std::exception_ptr unobservedError() const { return observed_ ? nullptr : error_; }

 private:
  std::optional<T> value_;
  std::exception_ptr error_;
  mutable bool observed_ = false;
};

template <>
class BackgroundResult<void> {
 public:
  static BackgroundResult success() { return {}; }
  static BackgroundResult failure(std::exception_ptr error) {
    BackgroundResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return !error_; }
  // Rethrows the work's exception, if any.
  void value() {
    observed_ = true;
    if (error_) std::rethrow_exception(error_);
  }
  std::exception_ptr error() const {
    observed_ = true;
    return error_;
  }
  std::exception_ptr unobservedError() const { return observed_ ? nullptr : error_; }

 private:
  std::exception_ptr error_;
  mutable bool observed_ = false;
};

}  // namespace morvane
