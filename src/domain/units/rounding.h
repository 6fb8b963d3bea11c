// Exact ratios rounded to the nearest integer with halves away from zero: the rounding of
// FIFO shares, everyday-unit and scale-label quantities and price changes by percent.
// The numerator is an exact 128-bit product, so no step loses precision.
#pragma once

#include <cstdint>

#include "core/money/int_math.h"

namespace morvane {

// round(n / d), halves away from zero; d must not be 0. Throws IntegerOverflow when the
// result leaves the safe range +-(2^53 - 1).
std::int64_t divRoundAway(ExactInt n, std::int64_t d);

// round(a * b / d) with the exact product.
inline std::int64_t mulDivRoundAway(std::int64_t a, std::int64_t b, std::int64_t d) {
  return divRoundAway(IntMath::product(a, b), d);
}

}  // namespace morvane
