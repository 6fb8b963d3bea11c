// Text and parsing of rates held in thousandths of a percent, shared by the tax groups and the
// TDS/TCS rates so both show a rate the same way (2500 reads "2.5").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::percent_text {

// The whole percent, and "." with the thousandths (trailing zeros dropped) when not whole.
std::string milliPercent(std::int64_t milliPct);

// Reads blanks, one to three digits, optionally a separator from separators and one to three
// digits, blanks; gives whole * 1000 + the decimals padded right to three digits.
std::optional<std::int64_t> parseMilliPercent(std::string_view text, std::string_view separators);

}  // namespace morvane::percent_text
