// Exact, range-checked integer arithmetic for money and quantities. Every money rule of the
// engine (tax, discounts, TDS/TCS, commission, salary) multiplies, divides and rounds through
// these helpers, so results are exact, round half up, and never leave +-(2^53 - 1).
#pragma once

#include <cstdint>

namespace morvane {

// An exact intermediate wide enough for the product of any two 64-bit integers.
__extension__ typedef __int128 ExactInt;

class IntMath {
 public:
  // The largest magnitude a money or quantity result may have: 2^53 - 1.
  static constexpr std::int64_t kSafeMax = 9007199254740991;
  static constexpr std::int64_t kSafeMin = -kSafeMax;

  // The exact product a * b; throws IntegerOverflow when it leaves the safe range.
  static std::int64_t mul(std::int64_t a, std::int64_t b);

  // n / d rounded half up; n >= 0 and d >= 1, else std::invalid_argument.
  static std::int64_t divHalfUp(std::int64_t n, std::int64_t d);

  // p paise (p >= 0) rounded half up to whole rupees, still in paise.
  static std::int64_t roundToRupee(std::int64_t p);

  // The exact, unchecked product; it only feeds divHalfUpBig.
  static ExactInt product(std::int64_t a, std::int64_t b);

  // divHalfUp with a wide numerator; the quotient is range-checked.
  static std::int64_t divHalfUpBig(ExactInt n, std::int64_t d);

  // The exact sum and difference, range-checked.
  static std::int64_t add(std::int64_t a, std::int64_t b);
  static std::int64_t sub(std::int64_t a, std::int64_t b);

  // Throws IntegerOverflow unless v lies within the safe range; returns v.
  static std::int64_t checked(ExactInt v);
  static bool inRange(ExactInt v) { return v >= kSafeMin && v <= kSafeMax; }
};

}  // namespace morvane
