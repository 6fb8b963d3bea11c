// JSON of one item table column.
#include "domain/printing/table_column.h"

#include "domain/printing/table_columns.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {

std::optional<TableColumn> TableColumn::fromJson(const nlohmann::ordered_json& object) {
  if (!object.is_object()) throw JsonShapeError("a column is not a JSON object");
  const auto key = object.find("key");
  if (key == object.end() || !key->is_string()) return std::nullopt;
  // The key is checked before the other fields, so an unknown column is dropped even if its "on"
  // or "label" has a wrong type. The list therefore still loads when it names a column this
  // program does not have.
  if (!TableColumns::isKey(key->get<std::string>())) return std::nullopt;
  TableColumn column{key->get<std::string>(), true, std::nullopt};
  if (const auto on = object.find("on"); on != object.end() && !on->is_null()) {
    if (!on->is_boolean()) throw JsonShapeError("a column's \"on\" is not true or false");
    column.on = on->get<bool>();
  }
  if (const auto label = object.find("label"); label != object.end() && !label->is_null()) {
    if (!label->is_string()) throw JsonShapeError("a column's \"label\" is not text");
    std::string text = label->get<std::string>();
    // Trimming only tests for blankness; the label is held as stored, and toJson trims it. " Rate
    // " stays so in memory and is saved as "Rate".
    if (!text::trim(text).empty()) column.label = std::move(text);
  }
  return column;
}

nlohmann::ordered_json TableColumn::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["key"] = key;
  json["on"] = on;
  if (label) {
    std::string trimmed = text::trim(*label);
    if (!trimmed.empty()) json["label"] = std::move(trimmed);
  }
  return json;
}

TableColumn TableColumn::copyWith(const TableColumnChange& change) const {
  TableColumn copy = *this;
  if (change.on) copy.on = *change.on;
  if (change.clearLabel) {
    copy.label.reset();
  } else if (change.label) {
    // A blank label is taken as given here and disappears when toJson writes the column.
    copy.label = change.label;
  }
  return copy;
}

}  // namespace morvane
