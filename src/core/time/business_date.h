// The business day and time of day of an instant, always in Indian Standard Time
// (UTC+05:30, no daylight saving) whatever zone the computer is set to, so every
// computer of a business files a moment under the same day. Pure and zone-free.
#pragma once

#include <cstdint>
#include <string>

#include "core/time/date_time.h"

namespace morvane {

class BusinessDate {
 public:
  static constexpr std::int64_t kIstOffsetSeconds = 19800;

  // "2025-04-01": the day in India to which the instant belongs.
  static std::string of(DateTime instant);
  // The business date of the current instant.
  static std::string today();
  // "09:05": the hour and minute in India.
  static std::string timeOf(DateTime instant);
};

}  // namespace morvane
