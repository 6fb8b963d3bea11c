// Implements TdsTcs on IntMath: the product base * rate is range-checked before the division.
#include "domain/tax/tds_tcs.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "domain/tax/percent_text.h"

namespace morvane {

// Works out a tax deducted or collected at source in integers alone and passes rates to
// percent_text for their text form and parsing. Amounts are paise going in and out.
std::int64_t TdsTcs::amount(std::int64_t basePaise, std::int64_t rateMilliPct) {
  if (basePaise < 1 || rateMilliPct < 1) return 0;
  const std::int64_t rate = std::min<std::int64_t>(rateMilliPct, 100000);
  // Thousandths of a percent and paise combine into 10000000, so 123456 paise at 1000 gives
  // 12.3456, hence 12 rupees, returned as 1200.
  const std::int64_t rupees = IntMath::divHalfUp(IntMath::mul(basePaise, rate), 10000000);
  return IntMath::mul(rupees, 100);
}

std::string TdsTcs::percentLabel(std::int64_t rateMilliPct) {
  return percent_text::milliPercent(rateMilliPct);
}

std::optional<std::int64_t> TdsTcs::parsePercent(std::string_view text) {
  const auto value = percent_text::parseMilliPercent(text, ".,");
  if (!value || *value < 1 || *value > 100000) return std::nullopt;
  return value;
}

}  // namespace morvane
