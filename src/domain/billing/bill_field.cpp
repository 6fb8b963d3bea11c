// Names and JSON of a custom bill field.
#include "domain/billing/bill_field.h"

namespace morvane {
namespace {

// Indexed by the enumerator's value, so the order here must stay that of BillFieldType; the words
// also go into stored JSON.
constexpr std::string_view kNames[] = {"text", "number", "amount", "date", "choice"};

}  // namespace

std::string_view billFieldTypeName(BillFieldType type) { return kNames[static_cast<int>(type)]; }

std::optional<BillFieldType> billFieldTypeFrom(std::string_view name) {
  // The bound is the length of kNames and must grow with it.
  for (int i = 0; i < 5; ++i) {
    if (kNames[i] == name) return static_cast<BillFieldType>(i);
  }
  return std::nullopt;
}

nlohmann::ordered_json BillField::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["name"] = name;
  json["kinds"] = kinds;
  json["print"] = print;
  // Text is left out because a missing type reads back as text.
  if (type != BillFieldType::text) json["type"] = billFieldTypeName(type);
  if (type == BillFieldType::choice) json["options"] = options;
  return json;
}

}  // namespace morvane
