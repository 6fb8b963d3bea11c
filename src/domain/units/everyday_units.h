// The everyday weight, volume, length and count words ("kilo", "ltr", "दर्जन") and the
// fixed conversions between them, so a quantity may be typed in grams on a kilogram
// product. Used by the mixed-unit quantity entry and the unit picker; pure tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// One unit in which a quantity of a product's everyday unit may also be typed. Exactly one
// of times and per is set: times = n when one offered unit holds n product units, per = n
// when n offered units make one product unit.
struct EverydayUnit {
  std::string unit;
  std::optional<std::int64_t> times;
  std::optional<std::int64_t> per;

  bool operator==(const EverydayUnit&) const = default;
};

class EverydayUnits {
 public:
  EverydayUnits() = delete;

  // The everyday unit ("kg", "g", "L", "ml", "m", "cm", "pcs", "dozen", "qtl") that the
  // trimmed, lower-cased word means, or none.
  static std::optional<std::string> standard(std::string_view word);

  // The offers of the product's unit word, in table order; empty when there are none.
  static std::vector<EverydayUnit> offersFor(std::string_view unitWord);

  // A quantity typed in a smaller offered unit (per n) as thousandths of the product's
  // unit: qtyMilli / per, halves away from zero. Throws RuleArgumentError ("per") for a
  // unit size of 0.
  static std::int64_t lineQty(std::int64_t qtyMilli, std::int64_t per);
};

}  // namespace morvane
