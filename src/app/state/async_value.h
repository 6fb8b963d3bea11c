// The state of a value that arrives later: still loading, arrived, or failed. Stream and
// future providers expose their latest event this way, so a failure is a value that the
// reader sees rather than an exception thrown into its event handler. An arrived value is
// never changed and is shared by every copy, so a screen that reads a list of thousands of
// rows, or a provider that hands it to many listeners, copies no row.
#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "app/state/provider_errors.h"

namespace morvane {

template <class T>
class AsyncValue {
 public:
  static AsyncValue loading() { return AsyncValue(std::monostate{}); }
  static AsyncValue data(T value) {
    return AsyncValue(Data{std::make_shared<const T>(std::move(value))});
  }
  static AsyncValue error(std::exception_ptr error) {
    return AsyncValue(Failure{std::move(error)});
  }

  bool isLoading() const { return std::holds_alternative<std::monostate>(state_); }
  bool hasValue() const { return std::holds_alternative<Data>(state_); }
  bool hasError() const { return std::holds_alternative<Failure>(state_); }

  // The value; rethrows the failure, and throws ProviderLoading while nothing arrived.
  const T& value() const {
    if (const auto* d = std::get_if<Data>(&state_)) return *d->value;
    if (const auto* f = std::get_if<Failure>(&state_)) std::rethrow_exception(f->error);
    throw ProviderLoading();
  }
  const T* valueOrNull() const {
    const auto* d = std::get_if<Data>(&state_);
    return d ? d->value.get() : nullptr;
  }
  std::exception_ptr error() const {
    const auto* f = std::get_if<Failure>(&state_);
    return f ? f->error : nullptr;
  }

 private:
  struct Data {
    std::shared_ptr<const T> value;
  };
  struct Failure {
    std::exception_ptr error;
  };
  template <class S>
  explicit AsyncValue(S state) : state_(std::move(state)) {}

  std::variant<std::monostate, Data, Failure> state_;
};

}  // namespace morvane
