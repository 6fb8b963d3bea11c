// The printed form of a document or receipt number: the series prefix, "-" and the
// number zero-padded to at least 4 digits (INV-B-0001, INV-B-10000). Shared by
// numbering, previews and renumbering.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

inline std::string paddedNumber(std::int64_t number) {
  std::string digits = std::to_string(number);
  if (number >= 0 && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

inline std::string numberText(std::string_view prefix, std::int64_t number) {
  return std::string(prefix) + "-" + paddedNumber(number);
}

}  // namespace morvane
