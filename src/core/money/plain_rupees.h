// An amount in paise as files write it: rupees with two decimals, "." as the decimal
// point, no grouping and no rupee sign ("-9.50" for -950). CSV downloads and exports
// write money this way so that a spreadsheet reads it as a number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

std::string plainRupees(std::int64_t paise);

// The same text written into `buffer`, for a writer of many amounts that makes no string
// for each; valid while the buffer is.
using PlainRupeesBuffer = std::array<char, 24>;
std::string_view plainRupees(std::int64_t paise, PlainRupeesBuffer& buffer);

}  // namespace morvane
