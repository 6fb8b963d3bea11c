// Month stepping for warranty end dates.
#include "domain/service/warranty.h"

#include <algorithm>

#include "domain/billing/calendar_day.h"

namespace morvane {

// Steps months on a zero-based count, clips the day, then goes back one day through the day
// number, so month and year borders need no special case.
std::string Warranty::until(std::string_view startDate, std::int64_t months) {
  const civil::Ymd start = CalendarDay::require(startDate);
  const std::int64_t count = start.month - 1 + months;
  const std::int64_t yearStep = civil::floorDiv(count, 12);
  const int month = static_cast<int>(count - yearStep * 12) + 1;
  const int year = static_cast<int>(start.year + yearStep);
  // 2026-01-31 plus 1 month clips to 28 February, so the result is 2026-02-27.
  const int day = std::min(start.day, civil::daysInMonth(year, month));
  return CalendarDay::text(CalendarDay::ofDays(CalendarDay::daysOf({year, month, day}) - 1));
}

std::string Warranty::show(std::string_view date) { return CalendarDay::dayMonthYear(date); }

}  // namespace morvane
