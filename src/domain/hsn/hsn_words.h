// The search words of a text, as the HSN/SAC index sees them: the same function builds
// the word sets of the codes and splits queries and product names, so both sides always
// agree on what a word is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane::hsn {

// A word character: a to z, 0 to 9 or the Devanagari block (U+0900..U+097F).
bool isWordChar(char32_t c);

// Lower-cased pieces between runs of non-word characters, of 2 or more characters, a plain
// plural "s" dropped from pieces of 4 or more, each word once in order of first appearance.
std::vector<std::string> wordsOf(std::string_view text);

}  // namespace morvane::hsn
