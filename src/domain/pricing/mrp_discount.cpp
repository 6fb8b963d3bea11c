// Implements MrpDiscount with an exact product; the price never exceeds the MRP.
#include "domain/pricing/mrp_discount.h"

#include <stdexcept>

#include "core/money/int_math.h"

namespace morvane {

std::int64_t MrpDiscount::price(std::int64_t mrpPaise, std::int64_t discountBp) {
  if (mrpPaise < 0 || discountBp < 0 || discountBp > 10000) {
    throw std::invalid_argument("MRP or discount out of range");
  }
  return IntMath::divHalfUpBig(IntMath::product(mrpPaise, 10000 - discountBp), 10000);
}

}  // namespace morvane
