// Two bill-level money operations of the bill page: converting a price between tax-inclusive
// and tax-exclusive, and spreading a bill discount over the lines before tax. Shares always
// add up to the discount (capped at the sum of the positive amounts).
#pragma once

#include <cstdint>
#include <vector>

namespace morvane {

class BillTotals {
 public:
  // The price with GST at rateBp added (toInclusive) or taken out, rounded half up.
  static std::int64_t convertPrice(std::int64_t pricePaise, std::int64_t rateBp, bool toInclusive);

  // One share per amount; amounts of 0 or less get 0, no share exceeds its amount.
  static std::vector<std::int64_t> shareDiscount(std::int64_t discountPaise,
                                                 const std::vector<std::int64_t>& amounts);
};

}  // namespace morvane
