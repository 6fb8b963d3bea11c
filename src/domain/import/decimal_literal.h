// An exact reading of a decimal floating-point literal as users type it in spreadsheet
// cells ("-1.5", ".5", "2.", "1e3"), for the import's number parsers. The value is kept as
// its digits and a power of ten, so bounds and scaled, rounded results are exact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class DecimalLiteral {
 public:
  // An optional sign, digits with an optional point (leading or trailing allowed, at least
  // one digit in all) and an optional exponent; the whole text. None for anything else.
  static std::optional<DecimalLiteral> parse(std::string_view text);

  bool isZero() const { return digits_.empty(); }
  bool negative() const { return negative_ && !isZero(); }
  // |value| > 10^power.
  bool magnitudeAbove(int power) const;
  // |value| < 1.
  bool magnitudeBelowOne() const;
  // value * 10^scale rounded to an integer, halves away from zero. The magnitude must have
  // been bounded so that the result fits comfortably in 64 bits.
  std::int64_t scaledRounded(int scale) const;

 private:
  bool negative_ = false;
  std::string digits_;         // significant digits, no leading or trailing zeros
  std::int64_t exponent_ = 0;  // value = digits_ * 10^exponent_
};

}  // namespace morvane
