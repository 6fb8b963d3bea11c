/*
 * Turns a stock amount into one text per count level and the texts back into one amount. The
 * constructor fills the texts, setText replaces one as it is typed, and stockMilli parses them all
 * anew on each call, so no stored sum can go stale.
 */
#include "features/items/mixed_qty.h"

#include <cassert>

#include "core/money/int_math.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

MixedQty::MixedQty(std::vector<CountLevel> levels, std::int64_t initialMilli)
    : levels_(std::move(levels)), texts_(levels_.size()) {
  std::int64_t left = std::max<std::int64_t>(initialMilli, 0);
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const std::int64_t size = levels_[i].sizeMilli;
    assert(size >= 1);
    if (i + 1 < levels_.size()) {
      const std::int64_t whole = left / size;
      if (whole > 0) texts_[i] = std::to_string(whole);
      // With a box of 12000 and a last level of 1000, 27000 gives "2" boxes and leaves 3000, which
      // the last level takes.
      left -= whole * size;
    } else if (left > 0) {
      texts_[i] = Quantity::format(mulDivRoundAway(left, 1000, size));
    }
  }
}

void MixedQty::setText(std::size_t level, std::string text) { texts_.at(level) = std::move(text); }

std::optional<std::int64_t> MixedQty::stockMilli() const {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const std::string trimmed = text::trim(texts_[i]);
    if (trimmed.empty()) continue;
    const auto qty = Quantity::parseMilli(trimmed);
    if (!qty) return std::nullopt;
    sum = IntMath::add(sum, UnitConversion::stockQty(*qty, levels_[i].sizeMilli));
  }
  return sum;
}

}  // namespace morvane
