// EAN-13 arithmetic (GS1 check digit) and in-store numbering.
#include "domain/barcode/ean13.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cassert>

#include "domain/units/rule_argument_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// The first character of the series code, upper-cased, as its code minus 64 limited to
// 0..99: "A" gives "01", "Z" "26", a digit or an empty code "00".
std::string seriesDigits(std::string_view seriesCode) {
  // Decoding first makes the front element a whole code point, so a letter outside ASCII isn't cut
  // to its first byte.
  const std::u32string chars = text::decodeUtf8(seriesCode);
  if (chars.empty()) return "00";
  const auto upper = static_cast<std::int64_t>(u_toupper(static_cast<UChar32>(chars.front())));
  // The upper limit keeps the result at two digits for letters far beyond Z: U+0915 is 2325, less
  // 64 is 2261, and gives "99".
  const std::int64_t n = std::clamp<std::int64_t>(upper - 64, 0, 99);
  std::string digits(n < 10 ? 1 : 0, '0');
  digits += std::to_string(n);
  return digits;
}

}  // namespace

// Weights run 1, 3, 1, 3 from the left. For 201000000042 the even positions add up to 7 and the
// odd ones to 2, so the sum is 7 + 3 * 2 = 13 and the check digit 7.
int Ean13::checkDigit(std::string_view first12) {
  assert(first12.size() == 12 && text::allAsciiDigits(first12));
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    const int digit = first12[i] - '0';
    sum += i % 2 == 0 ? digit : 3 * digit;
  }
  // The outer remainder matters when the sum is a multiple of ten: 10 - 0 would otherwise give 10,
  // which is no digit.
  return (10 - sum % 10) % 10;
}

bool Ean13::isValid(std::string_view text) {
  // Length and digits are tested first because checkDigit() asserts both.
  return text.size() == 13 && text::allAsciiDigits(text) &&
         text[12] - '0' == checkDigit(text.substr(0, 12));
}

std::string Ean13::inStore(std::string_view seriesCode, std::int64_t number) {
  // The upper bound also keeps 9 - digits.size() below from wrapping around.
  if (number < 0 || number > kMaxInStoreNumber) {
    throw RuleArgumentError("number", "more than nine digits", number);
  }
  std::string digits = std::to_string(number);
  std::string code =
      std::string("2") + seriesDigits(seriesCode) + std::string(9 - digits.size(), '0') + digits;
  code += static_cast<char>('0' + checkDigit(code));
  return code;
}

std::optional<std::int64_t> Ean13::inStoreNumber(std::string_view barcode,
                                                 std::string_view seriesCode) {
  if (!isValid(barcode)) return std::nullopt;
  // Only the first letter counts here, so codes of series "A1" and "a2" both pass as "01".
  if (barcode.substr(0, 3) != std::string("2") + seriesDigits(seriesCode)) return std::nullopt;
  return std::stoll(std::string(barcode.substr(3, 9)));
}

}  // namespace morvane
