// Month texts of bill lines.
#include "domain/billing/line_month.h"

#include <regex>

#include "core/time/civil.h"
#include "domain/units/unicode_text.h"

namespace morvane {

std::string LineMonth::show(std::optional<std::string_view> date) {
  if (!date || date->size() < 7) return "";
  return std::string(date->substr(5, 2)) + "/" + std::string(date->substr(2, 2));
}

std::optional<std::string> LineMonth::parse(std::string_view typed, bool end) {
  static const std::regex pattern(R"(^(\d{1,2})[ \t\n\r\f\v]*[/.\-][ \t\n\r\f\v]*(\d{2}|\d{4})$)");
  const std::string trimmed = text::trim(typed);
  std::smatch match;
  if (!std::regex_match(trimmed, match, pattern)) return std::nullopt;
  const int month = std::stoi(match[1].str());
  const std::string yearText = match[2].str();
  const int year = yearText.size() == 2 ? 2000 + std::stoi(yearText) : std::stoi(yearText);
  if (month < 1 || month > 12) return std::nullopt;
  const int day = end ? civil::daysInMonth(year, month) : 1;
  return civil::formatYmd({year, month, day});
}

}  // namespace morvane
