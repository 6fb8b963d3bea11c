/*
 * Checks the last day of a warranty that is counted in months, and its day-first display.
 */
#include "domain/service/warranty.h"

#include <gtest/gtest.h>

#include "domain/billing/calendar_day.h"

namespace morvane {
namespace {

TEST(Warranty, EndsTheDayBeforeTheSameDayMonthsLater) {
  // The day is held to the length of the target month before one day is taken off: 2024-01-31 plus
  // 1 month is 2024-02-29, so the warranty ends on 2024-02-28. Zero months end the day before the
  // start.
  struct Case {
    const char* start;
    int months;
    const char* until;
  } cases[] = {
      {"2025-03-15", 12, "2026-03-14"}, {"2024-01-31", 1, "2024-02-28"},
      {"2025-01-30", 1, "2025-02-27"},  {"2024-02-29", 12, "2025-02-27"},
      {"2024-02-29", 0, "2024-02-28"},  {"2025-01-01", 0, "2024-12-31"},
      {"2024-11-15", 14, "2026-01-14"}, {"2025-12-31", 2, "2026-02-27"},
      {"2025-05-31", 36, "2028-05-30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Warranty::until(c.start, c.months), c.until) << c.start << " + " << c.months;
  }
  // A day that does not exist is refused and not rolled over into March.
  EXPECT_THROW(Warranty::until("2025-02-30", 12), InvalidDateText);
}

TEST(Warranty, ShowReversesTheDate) { EXPECT_EQ(Warranty::show("2026-03-14"), "14/03/2026"); }

}  // namespace
}  // namespace morvane
