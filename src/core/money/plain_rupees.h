// An amount in paise as files write it: rupees with two decimals, "." as the decimal
// point, no grouping and no rupee sign ("-9.50" for -950). CSV downloads and exports
// write money this way so that a spreadsheet reads it as a number.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

std::string plainRupees(std::int64_t paise);

}  // namespace morvane
