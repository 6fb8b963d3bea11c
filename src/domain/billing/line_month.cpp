// Month texts of bill lines.
#include "domain/billing/line_month.h"

#include "core/text/text_scanner.h"
#include "core/time/civil.h"
#include "domain/units/unicode_text.h"

namespace morvane {

// Slices by position without checking the date: in "2026-09-30" characters 5 and 6 give "09", and
// 2 and 3 give "26". The day is never looked at.
std::string LineMonth::show(std::optional<std::string_view> date) {
  if (!date || date->size() < 7) return "";
  return std::string(date->substr(5, 2)) + "/" + std::string(date->substr(2, 2));
}

std::optional<std::string> LineMonth::parse(std::string_view typed, bool end) {
  // One or two digits, a slash, point or hyphen with blanks around it, two or four digits.
  const std::string trimmed = text::trim(typed);
  TextScanner scan(trimmed);
  const std::string monthText(scan.take(TextScanner::isDigit));
  scan.skipBlanks();
  // Stops at the first separator found, so at most one is taken; "2//25" leaves a slash where the
  // year should start and is refused.
  const bool separated = scan.eat('/') || scan.eat('.') || scan.eat('-');
  scan.skipBlanks();
  const std::string yearText(scan.take(TextScanner::isDigit));
  // These length limits also keep std::stoi below from meeting an empty or overflowing text.
  if (monthText.empty() || monthText.size() > 2 || !separated || !scan.atEnd() ||
      (yearText.size() != 2 && yearText.size() != 4)) {
    return std::nullopt;
  }
  const int month = std::stoi(monthText);
  // Two digits always mean this century: "2/25" is 2025, and "2/99" is 2099.
  const int year = yearText.size() == 2 ? 2000 + std::stoi(yearText) : std::stoi(yearText);
  if (month < 1 || month > 12) return std::nullopt;
  // The last day follows leap years: "2/24" with end gives 2024-02-29.
  const int day = end ? civil::daysInMonth(year, month) : 1;
  return civil::formatYmd({year, month, day});
}

}  // namespace morvane
