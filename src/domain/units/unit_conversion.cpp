// Stock quantities of lines in other units, in exact integers.
#include "domain/units/unit_conversion.h"

#include "core/money/int_math.h"
#include "domain/units/rule_argument_error.h"

namespace morvane {

std::int64_t UnitConversion::stockQty(std::int64_t qtyMilli, std::int64_t sizeMilli) {
  if (sizeMilli < 1 || sizeMilli > kMaxSizeMilli) {
    throw RuleArgumentError("sizeMilli", "out of range", sizeMilli);
  }
  if (sizeMilli == 1000) return qtyMilli;
  // The magnitude is compared as unsigned so that the most negative quantity is refused
  // like any other that is too large.
  const std::uint64_t m = qtyMilli < 0 ? 0 - static_cast<std::uint64_t>(qtyMilli)
                                       : static_cast<std::uint64_t>(qtyMilli);
  const std::uint64_t limit =
      static_cast<std::uint64_t>(IntMath::kSafeMax - 500) / static_cast<std::uint64_t>(sizeMilli);
  if (m > limit) throw RuleArgumentError("qtyMilli", "too large for this unit", qtyMilli);
  const auto stock =
      static_cast<std::int64_t>((m * static_cast<std::uint64_t>(sizeMilli) + 500) / 1000);
  return qtyMilli < 0 ? -stock : stock;
}

}  // namespace morvane
