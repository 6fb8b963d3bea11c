// Implements LineDiscount with the calculator's own line amount, so the discount can never
// exceed what the calculator accepts.
#include "domain/tax/line_discount.h"

#include <algorithm>

#include "core/money/int_math.h"

namespace morvane {

std::int64_t LineDiscount::paiseFor(std::int64_t qtyMilli, std::int64_t unitPricePaise) const {
  const std::int64_t amount =
      IntMath::divHalfUpBig(IntMath::product(qtyMilli, unitPricePaise), 1000);
  const std::int64_t discount =
      percent ? IntMath::divHalfUp(IntMath::mul(amount, value), 10000) : value;
  return std::clamp<std::int64_t>(discount, 0, std::max<std::int64_t>(amount, 0));
}

}  // namespace morvane
