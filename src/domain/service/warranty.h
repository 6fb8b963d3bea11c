// The warranty end date of a sold item: the same day the given number of months after the
// start (clipped to the end of a shorter month), less one day, so the warranty still holds on
// the day returned. Used by the bill renderers ("Warranty till ...") and the global search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

class Warranty {
 public:
  // Both dates are year-month-day; throws InvalidDateText for a start that is not a date.
  static std::string until(std::string_view startDate, std::int64_t months);
  // "14/03/2026" for 2026-03-14.
  static std::string show(std::string_view date);
};

}  // namespace morvane
