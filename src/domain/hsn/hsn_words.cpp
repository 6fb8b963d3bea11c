// Word splitting for the HSN/SAC index over code points, so Devanagari words count their
// letters rather than their bytes.
#include "domain/hsn/hsn_words.h"

#include <algorithm>

#include "domain/units/unicode_text.h"

namespace morvane::hsn {

// Cuts a text into runs of the characters isWordChar accepts, after lowering A to Z, because
// isWordChar rejects capitals. Repeats are dropped by a linear search that keeps the order, so a
// query's first word stays in front.
bool isWordChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || (c >= 0x0900 && c <= 0x097F);
}

std::vector<std::string> wordsOf(std::string_view input) {
  std::u32string lowered = text::decodeUtf8(input);
  for (char32_t& c : lowered) {
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  }
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < lowered.size()) {
    while (i < lowered.size() && !isWordChar(lowered[i])) ++i;
    const std::size_t start = i;
    while (i < lowered.size() && isWordChar(lowered[i])) ++i;
    std::size_t length = i - start;
    if (length < 2) continue;
    // "bags" becomes "bag" and "glass" becomes "glas", which still matches itself because both
    // sides are cut alike.
    if (length >= 4 && lowered[start + length - 1] == U's') --length;
    std::string word = text::encodeUtf8(std::u32string_view(lowered).substr(start, length));
    if (std::find(words.begin(), words.end(), word) == words.end()) {
      words.push_back(std::move(word));
    }
  }
  return words;
}

}  // namespace morvane::hsn
