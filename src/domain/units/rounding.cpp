// Half-away-from-zero division over exact 128-bit numerators.
#include "domain/units/rounding.h"

#include <cassert>

namespace morvane {

// Divides magnitudes and restores the sign last, so both signs round alike.
std::int64_t divRoundAway(ExactInt n, std::int64_t d) {
  assert(d != 0);
  const bool negative = (n < 0) != (d < 0);
  const ExactInt an = n < 0 ? -n : n;
  const ExactInt ad = d < 0 ? -static_cast<ExactInt>(d) : static_cast<ExactInt>(d);
  ExactInt q = an / ad;
  // For -5 / 2, q is 2 and remainder 1 doubled reaches 2, giving -3.
  if ((an % ad) * 2 >= ad) ++q;
  return IntMath::checked(negative ? -q : q);
}

}  // namespace morvane
