// Year-month-day texts ("2025-03-14") as the bill, warranty, repeat and salary rules keep
// them: reading one strictly, writing one back, stepping by days and months, and the
// weekday. Pure calendar arithmetic; a text that is no real date never reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors/morvane_error.h"
#include "core/time/civil.h"

namespace morvane {

// A rule was handed a date text that is not a real year-month-day date.
class InvalidDateText : public MorvaneError {
 public:
  explicit InvalidDateText(std::string_view text)
      : MorvaneError("invalid_date", "Not a date: " + std::string(text)) {}
};

class CalendarDay {
 public:
  // The date of a "yyyy-mm-dd" text (four, two and two digits), or nothing.
  static std::optional<civil::Ymd> read(std::string_view text);
  // read, failing with InvalidDateText.
  static civil::Ymd require(std::string_view text);

  static std::int64_t daysOf(const civil::Ymd& date);
  static civil::Ymd ofDays(std::int64_t days);
  // 1 = Monday to 7 = Sunday.
  static int weekday(const civil::Ymd& date);
  static std::string text(const civil::Ymd& date) { return civil::formatYmd(date); }

  // "14/03/2026": the parts of a year-month-day text in reverse order joined with "/".
  static std::string dayMonthYear(std::string_view ymdText);
};

}  // namespace morvane
