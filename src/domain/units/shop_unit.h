// The shop's own units and its conversions between a unit and the unit stock is counted
// in, with the JSON forms that the business settings store as arrays. Reading requires
// every key with the right type and throws JsonShapeError otherwise.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

struct ShopUnit {
  std::string name;       // full name shown in the picker
  std::string shortName;  // stored on products and printed

  nlohmann::ordered_json toJson() const;  // {"name", "short"}
  static ShopUnit fromJson(const nlohmann::ordered_json& json);
  bool operator==(const ShopUnit&) const = default;
};

struct UnitConversionRule {
  std::string unit;            // the unit converted ("bag")
  std::string stockUnit;       // the unit stock is counted in ("kg")
  std::int64_t sizeMilli = 0;  // thousandths of stockUnit in one unit (50 kg bag: 50000)

  nlohmann::ordered_json toJson() const;  // {"unit", "stock_unit", "size_milli"}
  static UnitConversionRule fromJson(const nlohmann::ordered_json& json);
  bool operator==(const UnitConversionRule&) const = default;
};

}  // namespace morvane
