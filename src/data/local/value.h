// The optional column value of a companion: absent (the column is not written) or
// present with a value, which for a nullable column may itself be none. Companions
// and copyWith arguments are built from these; nothing here touches SQLite.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace morvane {

namespace value_detail {
template <class T>
struct Base {
  using type = T;
};
template <class T>
struct Base<std::optional<T>> {
  using type = T;
};
// Money, quantities and flags are never made from a real, a pointer or a flag of the
// wrong kind by an implicit conversion.
template <class T, class U>
constexpr bool accepts() {
  using B = typename Base<T>::type;
  using D = std::remove_cvref_t<U>;
  if constexpr (std::is_same_v<B, bool>) {
    return std::is_same_v<D, bool> || std::is_same_v<D, std::nullopt_t> || std::is_same_v<D, T>;
  } else if constexpr (std::is_integral_v<B>) {
    return !std::is_floating_point_v<D> && !std::is_same_v<D, bool> && !std::is_pointer_v<D>;
  } else {
    return true;
  }
}
}  // namespace value_detail

template <class T>
class Value {
 public:
  Value() = default;
  // Any argument that makes a T makes a present value, so `.name = "Shop"` and
  // `.legalName = std::nullopt` read naturally in designated initialisers.
  template <class U>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Value> &&
           value_detail::accepts<T, U>()) Value(U&& v)
      : present_(true), value_(std::forward<U>(v)) {}  // NOLINT: implicit by design

  static Value absent() { return Value(); }

  bool present() const { return present_; }
  // The present value; calling it on an absent value is a programming error.
  const T& value() const { return value_; }

  friend bool operator==(const Value& a, const Value& b) {
    if (a.present_ != b.present_) return false;
    return !a.present_ || a.value_ == b.value_;
  }

 private:
  bool present_ = false;
  T value_{};
};

}  // namespace morvane
