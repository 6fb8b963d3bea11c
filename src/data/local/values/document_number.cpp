// Zero-padded document numbers.
#include "data/local/values/document_number.h"

#include <cstdio>

namespace morvane {

std::string documentNumberText(std::string_view prefix, std::int64_t number) {
  // printf's %04d: a negative number keeps its sign inside the four places.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(number));
  std::string out(prefix);
  out += '-';
  out += digits;
  return out;
}

std::string transferNumberText(std::string_view seriesCode, std::int64_t sequence) {
  return documentNumberText("TRF-" + std::string(seriesCode), sequence);
}

}  // namespace morvane
