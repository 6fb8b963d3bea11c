// Implements IntMath over 128-bit intermediates. The product of two 64-bit values always
// fits 128 bits, and rounding works on quotient and remainder, so no step here can overflow
// silently; only final results are range-checked.
#include "core/money/int_math.h"

#include <stdexcept>

#include "core/errors/morvane_error.h"

namespace morvane {

namespace {

[[noreturn]] void badDivision() {
  throw std::invalid_argument("divHalfUp needs numerator >= 0 and denominator > 0");
}

}  // namespace

std::int64_t IntMath::checked(ExactInt v) {
  if (!inRange(v)) throw IntegerOverflow();
  return static_cast<std::int64_t>(v);
}

std::int64_t IntMath::mul(std::int64_t a, std::int64_t b) { return checked(product(a, b)); }

std::int64_t IntMath::divHalfUp(std::int64_t n, std::int64_t d) {
  return divHalfUpBig(static_cast<ExactInt>(n), d);
}

std::int64_t IntMath::roundToRupee(std::int64_t p) { return mul(divHalfUp(p, 100), 100); }

ExactInt IntMath::product(std::int64_t a, std::int64_t b) {
  return static_cast<ExactInt>(a) * static_cast<ExactInt>(b);
}

std::int64_t IntMath::divHalfUpBig(ExactInt n, std::int64_t d) {
  if (n < 0 || d < 1) badDivision();
  // floor(n / d + 1/2) without forming 2 * n, which could exceed 128 bits for a huge n.
  const ExactInt q = n / d;
  const ExactInt r = n % d;
  const ExactInt rounded = (2 * r >= static_cast<ExactInt>(d)) ? q + 1 : q;
  return checked(rounded);
}

std::int64_t IntMath::add(std::int64_t a, std::int64_t b) {
  return checked(static_cast<ExactInt>(a) + static_cast<ExactInt>(b));
}

std::int64_t IntMath::sub(std::int64_t a, std::int64_t b) {
  return checked(static_cast<ExactInt>(a) - static_cast<ExactInt>(b));
}

}  // namespace morvane
