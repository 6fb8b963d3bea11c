// Zero-padded document numbers.
#include "data/local/values/document_number.h"

#include <charconv>

namespace morvane {

std::string documentNumberText(std::string_view prefix, std::int64_t number) {
  // printf's %04d: a negative number keeps its sign inside the four places.
  const std::uint64_t magnitude = number < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(number)
                                             : static_cast<std::uint64_t>(number);
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const auto width = static_cast<std::size_t>(end - digits) + (number < 0 ? 1 : 0);
  std::string out;
  out.reserve(prefix.size() + 6 + width);
  out.append(prefix);
  out += '-';
  if (number < 0) out += '-';
  if (width < 4) out.append(4 - width, '0');
  out.append(digits, static_cast<std::size_t>(end - digits));
  return out;
}

std::string transferNumberText(std::string_view seriesCode, std::int64_t sequence) {
  return documentNumberText("TRF-" + std::string(seriesCode), sequence);
}

}  // namespace morvane
