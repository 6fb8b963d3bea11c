// A selling price worked out from the printed maximum retail price (MRP) and a discount off
// it in basis points. The product form fills the sale and wholesale prices with it.
#pragma once

#include <cstdint>

namespace morvane {

class MrpDiscount {
 public:
  // mrp * (10000 - discountBp) / 10000 rounded half up. Throws std::invalid_argument ("MRP or
  // discount out of range") unless mrpPaise >= 0 and 0 <= discountBp <= 10000.
  static std::int64_t price(std::int64_t mrpPaise, std::int64_t discountBp);
};

}  // namespace morvane
