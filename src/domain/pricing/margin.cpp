// Implements the margins. The percentage is margin * 10000 / cost rounded half away from
// zero, worked out on exact integers so that it never depends on floating-point rounding.
#include "domain/pricing/margin.h"

#include "core/money/int_math.h"

namespace morvane {

namespace {

// Both percentBp methods end here. A cost of 0 or less gives no percentage, which also keeps the
// division below from dividing by zero.
std::optional<std::int64_t> marginOnCostBp(std::int64_t margin, std::int64_t cost) {
  if (cost <= 0) return std::nullopt;
  const ExactInt n = IntMath::product(margin, 10000);
  // The sign is taken off before dividing so that a loss rounds like a profit: 1 on a cost of 32
  // is 312.5 and gives 313, and -1 gives -313.
  const ExactInt magnitude = n < 0 ? -n : n;
  ExactInt q = magnitude / cost;
  if (2 * (magnitude % cost) >= cost) ++q;
  return IntMath::checked(n < 0 ? -q : q);
}

}  // namespace

LineMargin LineMargin::of(GstMode mode, bool priceIncludesTax, std::int64_t qtyMilli,
                          const LineResult& line, std::int64_t unitCostPaise) {
  LineMargin m;
  // Quantity is in thousandths: 2500 at 1050 paise a unit costs 2625.
  m.costPaise = IntMath::divHalfUpBig(IntMath::product(unitCostPaise, qtyMilli), 1000);
  // GST is not the shop's money; without regular GST the calculator charges none anyway.
  const std::int64_t earnings = mode == GstMode::regular ? line.taxablePaise : line.totalPaise;
  m.marginPaise = IntMath::sub(earnings, m.costPaise);
  // Adds tax to the unit cost only, so 10000 at a rate of 1800 becomes 11800; costPaise and
  // marginPaise stay as worked out above.
  m.unitCostPaise =
      mode == GstMode::regular && priceIncludesTax
          ? IntMath::divHalfUpBig(IntMath::product(unitCostPaise, line.taxRateBp + 10000), 10000)
          : unitCostPaise;
  return m;
}

std::optional<std::int64_t> LineMargin::percentBp() const {
  return marginOnCostBp(marginPaise, costPaise);
}

BillMargin BillMargin::of(const std::vector<std::optional<LineMargin>>& margins) {
  BillMargin b;
  for (std::size_t i = 0; i < margins.size(); ++i) {
    // A skipped line still uses up its index, so lossLines keeps pointing at positions in the
    // bill.
    if (!margins[i]) continue;
    b.costPaise = IntMath::add(b.costPaise, margins[i]->costPaise);
    b.marginPaise = IntMath::add(b.marginPaise, margins[i]->marginPaise);
    if (margins[i]->marginPaise < 0) b.lossLines.push_back(static_cast<int>(i));
  }
  return b;
}

std::optional<std::int64_t> BillMargin::percentBp() const {
  // Taken from the summed cost and margin, not from an average of the lines' percentages.
  return marginOnCostBp(marginPaise, costPaise);
}

std::string percentText(std::int64_t bp) {
  // Widened before negating, because the lowest 64-bit value has no positive counterpart.
  const ExactInt magnitude = bp < 0 ? -static_cast<ExactInt>(bp) : static_cast<ExactInt>(bp);
  // Rounds to tenths of a percent: 1295 gives 130, printed as "13%" without a decimal.
  const auto tenths = static_cast<std::int64_t>((magnitude + 5) / 10);
  const std::string sign = bp < 0 && tenths > 0 ? "-" : "";
  const std::int64_t whole = tenths / 10;
  const std::int64_t decimal = tenths % 10;
  if (decimal == 0) return sign + std::to_string(whole) + "%";
  return sign + std::to_string(whole) + "." + std::to_string(decimal) + "%";
}

}  // namespace morvane
