// JSON forms of the shop's units and conversions.
#include "domain/units/shop_unit.h"

#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

// Writes units and conversion rules as JSON objects and reads them back strictly. The readers for
// text and integers both fetch their value through one lookup that rejects a non-object or a
// missing key, then check the type themselves. Any mismatch throws before a struct is returned.
const nlohmann::ordered_json& required(const nlohmann::ordered_json& json, const char* key) {
  if (!json.is_object()) throw JsonShapeError("expected a JSON object");
  const auto it = json.find(key);
  // A null counts as missing, so it gets the same message as an absent key.
  if (it == json.end() || it->is_null()) {
    throw JsonShapeError(std::string("missing \"") + key + "\"");
  }
  return *it;
}

std::string requiredText(const nlohmann::ordered_json& json, const char* key) {
  const auto& value = required(json, key);
  if (!value.is_string()) throw JsonShapeError(std::string("\"") + key + "\" is not text");
  return value.get<std::string>();
}

std::int64_t requiredInteger(const nlohmann::ordered_json& json, const char* key) {
  const auto& value = required(json, key);
  if (!value.is_number_integer()) {
    throw JsonShapeError(std::string("\"") + key + "\" is not an integer");
  }
  // The library also reports unsigned numbers as integers; without this check a value above
  // INT64_MAX would turn negative in the conversion below.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    throw JsonShapeError(std::string("\"") + key + "\" is out of range");
  }
  return value.get<std::int64_t>();
}

}  // namespace

nlohmann::ordered_json ShopUnit::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["name"] = name;
  json["short"] = shortName;
  return json;
}

ShopUnit ShopUnit::fromJson(const nlohmann::ordered_json& json) {
  return {requiredText(json, "name"), requiredText(json, "short")};
}

nlohmann::ordered_json UnitConversionRule::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["unit"] = unit;
  json["stock_unit"] = stockUnit;
  json["size_milli"] = sizeMilli;
  return json;
}

UnitConversionRule UnitConversionRule::fromJson(const nlohmann::ordered_json& json) {
  // Braced initialisers run left to right, so with several bad keys the error names the first in
  // this order.
  return {requiredText(json, "unit"), requiredText(json, "stock_unit"),
          requiredInteger(json, "size_milli")};
}

}  // namespace morvane
