/*
 * Checks month arithmetic and the localized month label against fixed strings.
 */
#include "features/staff/month_labels.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(MonthLabels, ShiftCarriesOverYearEnds) {
  struct Case {
    const char* month;
    int n;
    const char* expected;
  };
  // The last case goes back three months from 2025-03 to 2024-12, then twelve more to 2023-12.
  for (const auto& c : {Case{"2025-01", -1, "2024-12"}, Case{"2024-12", 13, "2026-01"},
                        Case{"2025-04", 0, "2025-04"}, Case{"2025-03", -15, "2023-12"}})
    EXPECT_EQ(shiftMonth(c.month, c.n), c.expected) << c.month << " " << c.n;
}

TEST(MonthLabels, LabelIsTheMonthNameAndYear) {
  EXPECT_EQ(monthLabel("en", "2025-04"), "April 2025");
  EXPECT_NE(monthLabel("hi", "2025-04"), "April 2025");
}

}  // namespace
}  // namespace morvane
