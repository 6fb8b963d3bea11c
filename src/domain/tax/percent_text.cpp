// Implements the milli-percent text and parser with a plain scan; "blanks" are the characters
// a regular expression's \s accepts in ASCII.
#include "domain/tax/percent_text.h"

#include <cstdlib>

namespace morvane::percent_text {

namespace {

// Converts between thousandths of a percent and decimal text in integers only, so no binary
// fraction can shift a rate. The parser trims blanks, then moves one position over whole digits,
// separator and decimals, and returns absent at the first departure from that shape.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string milliPercent(std::int64_t milliPct) {
  const std::int64_t whole = milliPct / 1000;
  std::int64_t fraction = std::llabs(milliPct % 1000);
  // Division truncates toward zero, so -500 has whole 0 and would lose its sign without this.
  std::string text = (milliPct < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
  if (fraction == 0) return text;
  std::string digits = std::to_string(fraction);
  // Restores leading zeros: 2050 leaves 50, padded to "050", giving "2.05".
  digits.insert(0, 3 - digits.size(), '0');
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::optional<std::int64_t> parseMilliPercent(std::string_view text, std::string_view separators) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::size_t end = text.size();
  while (end > i && isBlank(text[end - 1])) --end;
  const std::string_view core = text.substr(i, end - i);

  std::size_t pos = 0;
  std::int64_t whole = 0;
  while (pos < core.size() && isDigit(core[pos]) && pos < 3)
    whole = whole * 10 + (core[pos++] - '0');
  if (pos == 0) return std::nullopt;
  if (pos == core.size()) return whole * 1000;
  // A fourth whole digit also ends here, as it is no separator.
  if (separators.find(core[pos]) == std::string_view::npos) return std::nullopt;
  ++pos;
  std::int64_t decimals = 0;
  int count = 0;
  while (pos < core.size() && isDigit(core[pos]) && count < 3) {
    decimals = decimals * 10 + (core[pos++] - '0');
    ++count;
  }
  if (count == 0 || pos != core.size()) return std::nullopt;
  // "12.5" has decimals 5 and count 1, so 5 becomes 500 and the result 12500.
  for (int k = count; k < 3; ++k) decimals *= 10;
  return whole * 1000 + decimals;
}

}  // namespace morvane::percent_text
