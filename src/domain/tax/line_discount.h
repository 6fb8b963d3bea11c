// The discount typed on one bill line: a percentage of the line amount or a flat amount.
// The bill page turns it into paise with paiseFor before the line goes to the calculator;
// the result is never below 0 nor above the line amount.
#pragma once

#include <cstdint>

namespace morvane {

struct LineDiscount {
  bool percent = false;
  std::int64_t value = 0;  // basis points of the line amount when percent, else paise

  // The discount in paise of a line of qtyMilli thousandths at unitPricePaise.
  std::int64_t paiseFor(std::int64_t qtyMilli, std::int64_t unitPricePaise) const;
  bool operator==(const LineDiscount&) const = default;
};

}  // namespace morvane
