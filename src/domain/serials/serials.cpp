// Serial number cleaning and the Luhn check of IMEI numbers.
#include "domain/serials/serials.h"

#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Serial text is stripped of white space and upper-cased by normalize, which parse applies to the
// text between separators. The two IMEI checks share one shape test and one checksum, so a text
// that is not 15 ASCII digits fails both isImei and badImei.
bool fifteenDigits(std::string_view text) {
  return text.size() == 15 && text::allAsciiDigits(text);
}

bool luhnHolds(std::string_view digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts from the right, so the last digit, the check digit, stays undoubled.
    int d = digits[digits.size() - 1 - i] - '0';
    if (i % 2 == 1) {
      d *= 2;
      // Equals adding the product's two digits: 8 doubles to 16, and 16 - 9 = 7 = 1 + 6.
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  return sum % 10 == 0;
}

}  // namespace

std::string Serials::normalize(std::string_view input) {
  std::u32string kept;
  for (const char32_t c : text::decodeUtf8(input)) {
    if (!text::isWhiteSpace(c)) kept.push_back(c);
  }
  return text::upperUnicode(text::encodeUtf8(kept));
}

std::vector<std::string> Serials::parse(std::string_view input) {
  std::vector<std::string> numbers;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = input.find_first_of("\n,;", start);
    const std::size_t stop = end == std::string_view::npos ? input.size() : end;
    std::string piece = normalize(input.substr(start, stop - start));
    if (!piece.empty()) numbers.push_back(std::move(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return numbers;
}

bool Serials::isImei(std::string_view text) { return fifteenDigits(text) && luhnHolds(text); }

bool Serials::badImei(std::string_view text) { return fifteenDigits(text) && !luhnHolds(text); }

}  // namespace morvane
