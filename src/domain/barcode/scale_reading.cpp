// Reading weighing-scale labels. Quantities are exact ratios rounded half away from zero.
#include "domain/barcode/scale_reading.h"

#include "domain/barcode/ean13.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Works on the text rather than a number, so a barcode of any length compares without overflow.
// Text of zeros alone becomes empty, which makes "0" and "00000" equal. The result points into the
// caller's text.
std::string_view withoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

}  // namespace

std::optional<ScaleReading> ScaleReading::read(std::string_view scanned,
                                               const ScaleFormat& format) {
  // A valid EAN-13 has 13 digits, which keeps both cuts below in range and lets the value digits
  // convert.
  if (!format.valid() || !scanned.starts_with(format.prefix) || !Ean13::isValid(scanned)) {
    return std::nullopt;
  }
  const std::size_t codeStart = format.prefix.size();
  const std::size_t valueStart = codeStart + static_cast<std::size_t>(format.codeDigits);
  // With prefix "20" and 5 code digits, 2000123012506 gives item code "00123" and value 1250; the
  // last 6 is the check digit and is left out.
  return ScaleReading{std::string(scanned.substr(codeStart, valueStart - codeStart)),
                      std::stoll(std::string(scanned.substr(valueStart, 12 - valueStart)))};
}

bool ScaleReading::matches(const std::optional<std::string>& barcode) const {
  if (!barcode || !text::allAsciiDigits(*barcode)) return false;
  return withoutLeadingZeros(*barcode) == withoutLeadingZeros(itemCode);
}

std::optional<std::int64_t> ScaleReading::qtyMilli(ScaleValue kind, std::int64_t unitSizeMilli,
                                                   std::string_view unitName,
                                                   std::int64_t salePricePaise) const {
  if (kind == ScaleValue::price) {
    if (salePricePaise <= 0) return std::nullopt;
    // A label of 25000 paise at a price of 10000 paise gives 2500, which is 2.5 units.
    return mulDivRoundAway(value, 1000, salePricePaise);
  }
  if (unitSizeMilli <= 0) return std::nullopt;
  const std::string unit = text::lowerUnicode(unitName);
  const bool grams = unit == "g" || unit == "gm" || unit == "gram" || unit == "grams";
  // With a unit size of 1000, a label of 1250 grams gives 1,250,000 (1250 units) for a gram name
  // and 1250 (1.25 units) for any other name.
  return mulDivRoundAway(value, grams ? 1'000'000 : 1000, unitSizeMilli);
}

}  // namespace morvane
