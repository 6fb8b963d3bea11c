// Turns a quantity typed in a bill line's unit into thousandths of the product's stock
// unit. Every stock effect of a line (postings, stock screens, reports) goes through
// stockQty, so all computers derive the same stock from the same line.
#pragma once

#include <cstdint>

namespace morvane {

class UnitConversion {
 public:
  UnitConversion() = delete;

  static constexpr std::int64_t kMaxSizeMilli = 1'000'000'000;

  // (|qtyMilli| x sizeMilli + 500) / 1000 with the sign of qtyMilli, halves away from zero;
  // a size of 1000 returns the quantity unchanged. Throws RuleArgumentError for a size
  // outside 1..10^9 ("sizeMilli") or a product beyond 2^53 - 1 ("qtyMilli").
  static std::int64_t stockQty(std::int64_t qtyMilli, std::int64_t sizeMilli);
};

}  // namespace morvane
