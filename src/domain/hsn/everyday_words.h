// The built-in everyday shop words in English and Hindi with the HSN heading or SAC code
// each one suggests ("atta" -> 1101). Searched in table order; the order matters when two
// words of equal length occur in one query.
#pragma once

#include <string_view>
#include <vector>

namespace morvane::hsn {

struct EverydayWord {
  std::string_view word;
  std::string_view code;
};

// The 275 word and code pairs, in table order.
const std::vector<EverydayWord>& everydayWords();

}  // namespace morvane::hsn
