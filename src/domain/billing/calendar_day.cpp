// Strict reading of date texts and the day arithmetic over civil days.
#include "domain/billing/calendar_day.h"

#include <vector>

namespace morvane {
namespace {

// Signs and blanks are refused as well as letters. An empty text gives 0, and there is no overflow
// check, so callers pass short slices of fixed length.
std::optional<int> digits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<civil::Ymd> CalendarDay::read(std::string_view text) {
  // The length test comes first so that the indexes and slices below stay inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digits(text.substr(0, 4));
  const auto month = digits(text.substr(5, 2));
  const auto day = digits(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  if (*month < 1 || *month > 12) return std::nullopt;
  // The month must be known to be 1 to 12 before its length is asked for. "2024-02-29" reads,
  // "2025-02-29" does not.
  if (*day < 1 || *day > civil::daysInMonth(*year, *month)) return std::nullopt;
  return civil::Ymd{*year, *month, *day};
}

civil::Ymd CalendarDay::require(std::string_view text) {
  const auto date = read(text);
  if (!date) throw InvalidDateText(text);
  return *date;
}

std::int64_t CalendarDay::daysOf(const civil::Ymd& date) {
  return civil::daysFromCivil(date.year, date.month, date.day);
}

civil::Ymd CalendarDay::ofDays(std::int64_t days) { return civil::civilFromDays(days); }

int CalendarDay::weekday(const civil::Ymd& date) {
  // 1970-01-01 was a Thursday (4).
  const std::int64_t days = daysOf(date);
  // Adding 7 lifts the negative remainder of days before 1970. Day 0 gives (0 + 7 + 3) % 7 + 1 =
  // 4, Thursday; day -1 gives 9 % 7 + 1 = 3, Wednesday.
  return static_cast<int>(((days % 7) + 7 + 3) % 7) + 1;
}

// Nothing is checked here: the text is split at its hyphens, so "2026-03" gives "03/2026" and a
// text without a hyphen comes back unchanged.
std::string CalendarDay::dayMonthYear(std::string_view ymdText) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = ymdText.find('-', start);
    parts.push_back(ymdText.substr(start, dash == std::string_view::npos ? dash : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty() || it != parts.rbegin()) out += '/';
    out += *it;
  }
  return out;
}

}  // namespace morvane
