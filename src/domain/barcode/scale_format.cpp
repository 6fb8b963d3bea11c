// Scale label formats and their stored JSON.
#include "domain/barcode/scale_format.h"

#include <algorithm>

#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {

bool ScaleFormat::valid() const {
  // The check digit takes the thirteenth place, so prefix, item code and value share twelve. The
  // default "20" with 5 code digits leaves 5 for the value; a 2-digit prefix with 6 leaves exactly
  // 4.
  return !prefix.empty() && prefix.size() <= 2 && text::allAsciiDigits(prefix) && codeDigits >= 4 &&
         codeDigits <= 6 && 12 - static_cast<int>(prefix.size()) - codeDigits >= 4;
}

nlohmann::ordered_json ScaleFormat::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["prefix"] = prefix;
  json["code_digits"] = codeDigits;
  json["value"] = value == ScaleValue::price ? "price" : "weight";
  return json;
}

std::optional<ScaleFormat> ScaleFormat::parse(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw JsonShapeError("scale format is not a JSON object");
  // Starting from the member defaults lets each missing key keep its own: {"code_digits": 6} gives
  // prefix "20", 6 digits and weight.
  ScaleFormat format;
  if (const auto it = json.find("prefix"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw JsonShapeError("\"prefix\" is not text");
    format.prefix = it->get<std::string>();
  }
  if (const auto it = json.find("code_digits"); it != json.end() && !it->is_null()) {
    if (!it->is_number_integer()) throw JsonShapeError("\"code_digits\" is not an integer");
    // Any integer outside 4..6 makes the format invalid; clamp so that no value overflows.
    // Parsed text holds a positive integer as unsigned.
    const std::int64_t digits =
        it->is_number_unsigned()
            ? static_cast<std::int64_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), 99))
            : std::clamp<std::int64_t>(it->get<std::int64_t>(), -1, 99);
    // Without the limits above, 4294967301 could wrap to 5 in this cast and pass as a valid
    // length; as 99 it is refused.
    format.codeDigits = static_cast<int>(digits);
  }
  // Unlike the other two keys, a value of the wrong type or an unknown word doesn't throw; the
  // format stays on weight.
  if (const auto it = json.find("value");
      it != json.end() && it->is_string() && it->get<std::string>() == "price") {
    format.value = ScaleValue::price;
  }
  // Ranges are judged once all keys are read, so a wrong type throws while a wrong range returns
  // none.
  if (!format.valid()) return std::nullopt;
  return format;
}

}  // namespace morvane
