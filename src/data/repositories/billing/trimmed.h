// The one trimming rule of the repository's checks: blanks, tabs and line breaks at the
// ends of a typed text do not count.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

inline std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace morvane
