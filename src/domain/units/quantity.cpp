// Text forms of thousandths. The magnitude is taken as unsigned so that every 64-bit
// value, the most negative included, formats without overflow.
#include "domain/units/quantity.h"

#include "domain/units/unicode_text.h"

namespace morvane {

// Converts between a count of thousandths and its decimal text using integer arithmetic only.
// Writing splits the magnitude into whole and fraction, while reading checks both halves as digit
// strings before converting them. Reading accepts no sign, so the text of a negative quantity does
// not read back.
std::string Quantity::format(std::int64_t milli) {
  const bool negative = milli < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(milli) : static_cast<std::uint64_t>(milli);
  const std::uint64_t whole = magnitude / 1000;
  const std::uint64_t fraction = magnitude % 1000;
  std::string out = negative ? "-" : "";
  out += std::to_string(whole);
  if (fraction == 0) return out;
  std::string digits = std::to_string(fraction);
  // Leading zeros restore the place value: 1050 leaves fraction 50, padded to "050" and then
  // trimmed to "05", giving "1.05".
  digits.insert(0, 3 - digits.size(), '0');
  while (digits.back() == '0') digits.pop_back();
  return out + "." + digits;
}

std::optional<std::int64_t> Quantity::parseMilli(std::string_view text) {
  const std::string trimmed = text::trim(text);
  const std::size_t point = trimmed.find('.');
  const std::string_view whole = std::string_view(trimmed).substr(0, point);
  const std::string_view decimals =
      point == std::string::npos ? std::string_view() : std::string_view(trimmed).substr(point + 1);
  // Nine digits at most keep the conversion and the multiplication by 1000 far inside 64 bits.
  if (whole.empty() || whole.size() > 9 || !text::allAsciiDigits(whole)) return std::nullopt;
  if (point != std::string::npos &&
      (decimals.empty() || decimals.size() > 3 || !text::allAsciiDigits(decimals))) {
    return std::nullopt;
  }
  std::int64_t result = std::stoll(std::string(whole)) * 1000;
  if (!decimals.empty()) {
    std::string padded(decimals);
    // Padding on the right turns ".5" into 500 thousandths, not 5.
    padded.append(3 - padded.size(), '0');
    result += std::stoll(padded);
  }
  return result;
}

}  // namespace morvane
