// EAN-13 check digits and the in-store codes the shop gives its own products: "2", two
// digits for the computer's series code, a 9-digit number and the check digit, so that
// computers whose series codes begin with different letters never hand out the same code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class Ean13 {
 public:
  Ean13() = delete;

  static constexpr std::int64_t kMaxInStoreNumber = 999'999'999;

  // The check digit of 12 ASCII digits (callers pass only such text).
  static int checkDigit(std::string_view first12);
  // 13 ASCII digits with the right check digit.
  static bool isValid(std::string_view text);
  // The in-store code of number (1..999,999,999) in the computer's series; throws
  // RuleArgumentError for a number outside 0..999,999,999.
  static std::string inStore(std::string_view seriesCode, std::int64_t number);
  // The number inside an in-store code of this series' digits, or none.
  static std::optional<std::int64_t> inStoreNumber(std::string_view barcode,
                                                   std::string_view seriesCode);
};

}  // namespace morvane
