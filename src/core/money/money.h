// An amount of money as a whole number of paise, and the one place that turns such a
// number into the text a user sees and reads a typed amount back. Called from screens,
// reports and validators; it does no arithmetic beyond subtraction and never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class Money {
 public:
  constexpr explicit Money(std::int64_t paise) : paise_(paise) {}

  constexpr std::int64_t paise() const { return paise_; }

  // "₹1,23,456.78" with Indian digit grouping; with compact a whole-rupee amount drops
  // its ".00". A negative amount gets "-" before the rupee sign; zero never gets one.
  std::string format(bool compact = false) const;
  std::string toString() const { return format(); }

  // Reads 1 to 12 rupee digits with an optional "." and 1 or 2 paise digits, after
  // removing every "," and "₹" and the white space around; nothing for anything else.
  static std::optional<std::int64_t> parsePaise(std::string_view text);

  friend constexpr bool operator==(Money a, Money b) { return a.paise_ == b.paise_; }
  // Checked: fails with IntegerOverflow when the difference leaves +-(2^53 - 1).
  friend Money operator-(Money a, Money b);

 private:
  std::int64_t paise_;
};

// Writes a non-negative whole number with Indian grouping: the last three digits, then
// groups of two (12,34,567).
std::string groupIndian(std::uint64_t value);

}  // namespace morvane
