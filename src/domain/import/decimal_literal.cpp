// Decimal literals read digit by digit; exponents are clamped far beyond any bound the
// parsers check, so no text overflows the arithmetic.
#include "domain/import/decimal_literal.h"

#include <algorithm>
#include <cassert>

namespace morvane {
namespace {

constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<DecimalLiteral> DecimalLiteral::parse(std::string_view text) {
  DecimalLiteral result;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    result.negative_ = text[i] == '-';
    ++i;
  }
  std::string mantissa;
  std::int64_t fractionDigits = 0;
  while (i < text.size() && isDigit(text[i])) mantissa.push_back(text[i++]);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      mantissa.push_back(text[i++]);
      ++fractionDigits;
    }
  }
  if (mantissa.empty()) return std::nullopt;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i >= text.size() || !isDigit(text[i])) return std::nullopt;
    while (i < text.size() && isDigit(text[i])) {
      exponent = std::min(kExponentClamp, exponent * 10 + (text[i] - '0'));
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  const std::size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return result;  // zero
  const std::size_t last = mantissa.find_last_not_of('0');
  result.digits_ = mantissa.substr(first, last - first + 1);
  result.exponent_ =
      exponent - fractionDigits + static_cast<std::int64_t>(mantissa.size() - 1 - last);
  return result;
}

bool DecimalLiteral::magnitudeAbove(int power) const {
  if (isZero()) return false;
  // The number of digits before the point; the value lies in [10^(n-1), 10^n).
  const std::int64_t integerDigits = static_cast<std::int64_t>(digits_.size()) + exponent_;
  if (integerDigits != power + 1) return integerDigits > power + 1;
  return digits_ != "1";  // exactly 10^power only for a lone 1
}

bool DecimalLiteral::magnitudeBelowOne() const {
  return isZero() || static_cast<std::int64_t>(digits_.size()) + exponent_ <= 0;
}

std::int64_t DecimalLiteral::scaledRounded(int scale) const {
  if (isZero()) return 0;
  const std::int64_t shift = exponent_ + scale;
  const auto length = static_cast<std::int64_t>(digits_.size());
  std::int64_t value = 0;
  if (shift >= 0) {
    assert(length + shift <= 18);
    for (const char c : digits_) value = value * 10 + (c - '0');
    for (std::int64_t k = 0; k < shift; ++k) value *= 10;
  } else if (-shift <= length) {
    const std::int64_t kept = length + shift;
    assert(kept <= 18);
    for (std::int64_t k = 0; k < kept; ++k) value = value * 10 + (digits_[k] - '0');
    // Half away from zero: the first dropped digit decides, as any later one only adds.
    if (digits_[kept] >= '5') ++value;
  }
  return negative_ ? -value : value;
}

}  // namespace morvane
