// A staff member's weekly off days, read from and written to the two columns that
// hold them: `weekly_offs` (the days as "1,7") and the older single `weekly_off`. The
// staff screens, the month query and the salary report call these; they never fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

struct StaffOffDays {
  // The weekday numbers (1 = Monday ... 7 = Sunday) in the order of first appearance,
  // each once. A text, even an empty one, wins over the single number; the single
  // number is taken as stored.
  static std::vector<std::int64_t> offDaysFrom(const std::optional<std::string>& weeklyOffs,
                                               std::optional<std::int64_t> weeklyOff);
  // The days ascending, joined by "," without spaces; none for no days.
  static std::optional<std::string> offDaysText(const std::vector<std::int64_t>& days);
  // The member's off days from their row.
  static std::vector<std::int64_t> offDays(const StaffMember& member);
};

}  // namespace morvane
