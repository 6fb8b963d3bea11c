// Stored codes of the money enumerations; each table is in member order.
#include "domain/posting/payment_codes.h"

#include <array>
#include <cstddef>

#include "domain/posting/unknown_code.h"

namespace morvane {

namespace {

// Translates four small enumerations to and from their stored texts. A text's position in its
// table is the enumerator's value: code() indexes by it, and memberOf(), shared by the four from()
// methods, finds the text and casts its index back. An enum and its table must therefore change
// together.
constexpr std::array<std::string_view, 2> kDirections{"in", "out"};
constexpr std::array<std::string_view, 3> kModes{"cash", "upi", "bank"};
constexpr std::array<std::string_view, 2> kStaffKinds{"advance", "salary"};
constexpr std::array<std::string_view, 2> kMovementKinds{"transfer", "correction"};

template <typename Member, std::size_t N>
Member memberOf(const std::array<std::string_view, N>& codes, std::string_view code) {
  for (std::size_t i = 0; i < N; ++i) {
    // "upi" sits at index 1 and becomes PaymentMode::upi; the member's implicit constructor then
    // wraps the value.
    if (codes[i] == code) return static_cast<typename Member::Value>(i);
  }
  // The match is exact, so "UPI" or an empty text ends here.
  throw UnknownPostingCode();
}

}  // namespace

PaymentDirection PaymentDirection::from(std::string_view code) {
  return memberOf<PaymentDirection>(kDirections, code);
}
std::string_view PaymentDirection::code() const { return kDirections[value_]; }

PaymentMode PaymentMode::from(std::string_view code) { return memberOf<PaymentMode>(kModes, code); }
std::string_view PaymentMode::code() const { return kModes[value_]; }

StaffPaymentKind StaffPaymentKind::from(std::string_view code) {
  return memberOf<StaffPaymentKind>(kStaffKinds, code);
}
std::string_view StaffPaymentKind::code() const { return kStaffKinds[value_]; }

MoneyMovementKind MoneyMovementKind::from(std::string_view code) {
  return memberOf<MoneyMovementKind>(kMovementKinds, code);
}
std::string_view MoneyMovementKind::code() const { return kMovementKinds[value_]; }

}  // namespace morvane
