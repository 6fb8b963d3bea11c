// The cost and the profit or loss of each sale line and of a whole bill, from the items'
// average cost without GST. The bill page and the step-by-step bill screen show it, and the
// checks before saving warn about lines sold below cost. Pure integer arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/tax/gst_mode.h"
#include "domain/tax/tax_calculator.h"

namespace morvane {

struct LineMargin {
  std::int64_t costPaise = 0;
  std::int64_t marginPaise = 0;    // negative for a loss
  std::int64_t unitCostPaise = 0;  // with GST when a regular business's prices include it

  // line is the calculator's result for the line; unitCostPaise is without GST.
  static LineMargin of(GstMode mode, bool priceIncludesTax, std::int64_t qtyMilli,
                       const LineResult& line, std::int64_t unitCostPaise);
  // The margin on cost in basis points, rounded half away from zero; absent for no cost.
  std::optional<std::int64_t> percentBp() const;
  bool operator==(const LineMargin&) const = default;
};

struct BillMargin {
  std::int64_t costPaise = 0;
  std::int64_t marginPaise = 0;
  std::vector<int> lossLines;  // zero-based indexes of lines with a margin below 0

  // One entry per bill line; absent where the item's cost is not known (left out).
  static BillMargin of(const std::vector<std::optional<LineMargin>>& margins);
  std::optional<std::int64_t> percentBp() const;
  bool operator==(const BillMargin&) const = default;
};

// A margin in basis points as a percentage with at most one decimal: 1234 gives "12.3%",
// -5 gives "-0.1%", -4 gives "0%".
std::string percentText(std::int64_t bp);

}  // namespace morvane
