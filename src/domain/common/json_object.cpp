// Implements the JSON object readers. Decoding keeps the key order of the text, and a
// non-object value is read as empty rather than refused, as settings readers expect.
#include "domain/common/json_object.h"

namespace morvane {

nlohmann::ordered_json jsonObject(const nlohmann::ordered_json& value) {
  if (!value.is_object()) return nlohmann::ordered_json::object();
  return value;
}

nlohmann::ordered_json jsonObject(const nlohmann::json& value) {
  if (!value.is_object()) return nlohmann::ordered_json::object();
  // Re-decoding keeps every value exact (numbers keep their integer or float kind).
  return nlohmann::ordered_json::parse(value.dump());
}

nlohmann::ordered_json jsonObjectText(std::optional<std::string_view> text) {
  if (!text || text->empty()) return nlohmann::ordered_json::object();
  return jsonObject(nlohmann::ordered_json::parse(*text));
}

}  // namespace morvane
