// Cleaning of cell and heading texts for the import rules.
#include "domain/import/import_text.h"

#include "domain/units/unicode_text.h"

namespace morvane::importtext {
namespace {

// Reduces typed cells and headings to text that can be compared or parsed. Searches for currency
// marks and white space run on decoded code points, so a sign of several bytes such as ₹ is one
// comparison, and the result is encoded back to UTF-8. The matching key is built on the white
// space folding; the prefix test works on plain bytes.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool startsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lowerAscii(text[i]) != lowerAscii(word[i])) return false;
  }
  return true;
}

std::string withoutMoneyMarks(std::string_view input) {
  const std::u32string chars = text::decodeUtf8(input);
  std::u32string kept;
  std::size_t i = 0;
  // False past the end, so looking one or two characters ahead stays in bounds.
  const auto at = [&](std::size_t k, char lower) {
    return k < chars.size() && (chars[k] == static_cast<char32_t>(lower) ||
                                chars[k] == static_cast<char32_t>(lower - 'a' + 'A'));
  };
  while (i < chars.size()) {
    const char32_t c = chars[i];
    if (c == U'₹' || c == U',' || text::isWhiteSpace(c)) {
      ++i;
    } else if (at(i, 'r') && at(i + 1, 's')) {
      i += 2;
      // The dot goes with the mark: "Rs.50" gives "50", where a kept dot would leave ".50".
      if (i < chars.size() && chars[i] == U'.') ++i;
    } else if (at(i, 'i') && at(i + 1, 'n') && at(i + 2, 'r')) {
      i += 3;
    } else {
      kept.push_back(c);
      ++i;
    }
  }
  return text::encodeUtf8(kept);
}

std::string collapseWhiteSpace(std::string_view input) {
  std::u32string out;
  bool inSpace = false;
  for (const char32_t c : text::decodeUtf8(input)) {
    if (text::isWhiteSpace(c)) {
      if (!inSpace) out.push_back(U' ');
      inSpace = true;
    } else {
      out.push_back(c);
      inSpace = false;
    }
  }
  return text::encodeUtf8(out);
}

std::string normalKey(std::string_view text) {
  // Trimming first leaves no outer blank for the folding to keep: "  Item   NAME " becomes "item
  // name".
  return collapseWhiteSpace(text::lowerUnicode(text::trim(text)));
}

}  // namespace morvane::importtext
