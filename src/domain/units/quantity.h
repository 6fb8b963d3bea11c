// Quantities as text: every quantity of the system is a signed count of thousandths of its
// unit (1000 = one unit). The bill page, stock screens, printed bills and reports write them
// with format and read typed input with parseMilli; neither ever uses a floating-point number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class Quantity {
 public:
  Quantity() = delete;

  // "12", "12.5", "0.001", "-0.5": no grouping, no unit, trailing zeros dropped.
  static std::string format(std::int64_t milli);

  // 1 to 9 whole digits and optionally a point with 1 to 3 decimals, blanks around
  // allowed; anything else (signs, commas, "12.", ".5") is not a quantity.
  static std::optional<std::int64_t> parseMilli(std::string_view text);
};

}  // namespace morvane
