// The custom field slot value.
#include "domain/products/custom_field.h"

#include "domain/units/unicode_text.h"

namespace morvane {

// Treats a blank name as no name, both when deciding whether the slot is in use and when writing
// JSON; the name held in memory keeps its outer blanks, and copyWith leaves the original
// untouched.
bool CustomField::inUse() const { return on && !text::trim(name).empty(); }

CustomField CustomField::copyWith(std::optional<std::string> newName,
                                  std::optional<bool> newOn) const {
  CustomField copy = *this;
  if (newName) copy.name = std::move(*newName);
  if (newOn) copy.on = *newOn;
  return copy;
}

nlohmann::ordered_json CustomField::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["name"] = text::trim(name);
  json["on"] = on;
  json["print"] = print;
  return json;
}

}  // namespace morvane
