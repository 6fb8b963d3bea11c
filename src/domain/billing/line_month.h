// The manufacture and expiry months of a bill line, typed and shown as MM/YY and stored as
// the first (manufacture) or last (expiry) day of the month in year-month-day form. Used by
// the bill page's line rows and the bill renderers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class LineMonth {
 public:
  // "09/26" for 2026-09-30; the empty text for none or a text shorter than 7 characters.
  static std::string show(std::optional<std::string_view> date);
  // "2/25", "02 - 2024", "11.2026": the first day of the month, or with end its last day;
  // nothing for anything else.
  static std::optional<std::string> parse(std::string_view typed, bool end = false);
};

}  // namespace morvane
