// Shifts the instant by the Indian offset and reads the calendar in UTC, so the C
// library's zone (TZ) is never consulted.
#include "core/time/business_date.h"

#include <cstdio>

#include "core/time/civil.h"

namespace morvane {

std::string BusinessDate::of(DateTime instant) {
  const std::int64_t shifted = instant.unixSeconds() + kIstOffsetSeconds;
  return civil::formatYmd(civil::civilFromDays(civil::floorDiv(shifted, 86400)));
}

std::string BusinessDate::today() { return of(DateTime::now()); }

std::string BusinessDate::timeOf(DateTime instant) {
  const std::int64_t shifted = instant.unixSeconds() + kIstOffsetSeconds;
  const std::int64_t secondOfDay = shifted - civil::floorDiv(shifted, 86400) * 86400;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay % 3600 / 60));
  return buf;
}

}  // namespace morvane
