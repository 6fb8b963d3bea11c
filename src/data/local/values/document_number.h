// The printed number of a document and of a stock transfer: a prefix, "-" and the
// number with zeros in front up to four digits (P-0007, P-12345). The same text as the
// queries' "s.prefix || '-' || printf('%04d', i.number)", for code that has the row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

std::string documentNumberText(std::string_view prefix, std::int64_t number);

// "TRF-", the computer's series code, "-" and the padded sequence number.
std::string transferNumberText(std::string_view seriesCode, std::int64_t sequence);

}  // namespace morvane
