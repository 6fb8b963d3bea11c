// The small stored enumerations of money documents: a payment's direction and mode, a staff
// payment's kind and a money movement's kind. The local store reads stored rows into them with
// `from`, which accepts only the exact stored code; the posting rules switch on the members.
#pragma once

#include <string_view>

namespace morvane {

class PaymentDirection {
 public:
  enum Value { inward, outward };
  constexpr PaymentDirection(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }
  // "in" or "out"; anything else throws UnknownPostingCode.
  static PaymentDirection from(std::string_view code);
  std::string_view code() const;

 private:
  Value value_;
};

class PaymentMode {
 public:
  enum Value { cash, upi, bank };
  constexpr PaymentMode(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }
  // "cash", "upi" or "bank"; anything else throws UnknownPostingCode.
  static PaymentMode from(std::string_view code);
  std::string_view code() const;

 private:
  Value value_;
};

class StaffPaymentKind {
 public:
  enum Value { advance, salary };
  constexpr StaffPaymentKind(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }
  // "advance" or "salary"; anything else throws UnknownPostingCode.
  static StaffPaymentKind from(std::string_view code);
  std::string_view code() const;

 private:
  Value value_;
};

class MoneyMovementKind {
 public:
  enum Value { transfer, correction };
  constexpr MoneyMovementKind(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }
  // "transfer" or "correction"; anything else throws UnknownPostingCode.
  static MoneyMovementKind from(std::string_view code);
  std::string_view code() const;

 private:
  Value value_;
};

}  // namespace morvane
