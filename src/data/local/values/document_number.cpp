// Zero-padded document numbers.
#include "data/local/values/document_number.h"

#include <algorithm>
#include <charconv>

namespace morvane {

std::string documentNumberText(std::string_view prefix, std::int64_t number) {
  // As printf's %04d: at least four places, a negative number's sign inside them.
  constexpr std::size_t kPlaces = 4;
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const std::size_t length = static_cast<std::size_t>(end - digits);
  const std::size_t sign = number < 0 ? 1 : 0;
  std::string out;
  out.reserve(prefix.size() + 1 + std::max(length, kPlaces));
  out += prefix;
  out += '-';
  out.append(digits, sign);
  if (length < kPlaces) out.append(kPlaces - length, '0');
  out.append(digits + sign, length - sign);
  return out;
}

std::string transferNumberText(std::string_view seriesCode, std::int64_t sequence) {
  return documentNumberText("TRF-" + std::string(seriesCode), sequence);
}

}  // namespace morvane
