// TDS (deducted at source) and TCS (collected at source) on a bill: the amount in whole
// rupees, and the text and parsing of rates in thousandths of a percent (1000 = 1 %). The bill
// page, the TDS/TCS settings, the rate dialog, the party form and the reports use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class TdsTcs {
 public:
  // The tax on basePaise at rateMilliPct (capped at 100 %), rounded half up to whole rupees
  // and given in paise; 0 for a base or rate below 1. Throws IntegerOverflow when base * rate
  // leaves +-(2^53 - 1).
  static std::int64_t amount(std::int64_t basePaise, std::int64_t rateMilliPct);
  // The rate as a plain number without the percent sign: 1, 0.1, 2.5, 0.075.
  static std::string percentLabel(std::int64_t rateMilliPct);
  // A typed rate ("0.1" or "0,1") from 1 to 100000 thousandths of a percent; absent otherwise.
  static std::optional<std::int64_t> parsePercent(std::string_view text);
};

}  // namespace morvane
