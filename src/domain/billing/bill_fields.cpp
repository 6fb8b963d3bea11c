// The custom bill field rules over decoded JSON objects.
#include "domain/billing/bill_fields.h"

#include <algorithm>

#include "core/money/money.h"
#include "domain/billing/calendar_day.h"
#include "domain/common/json_object.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Elements that are not strings are dropped and the rest keep their order, so ["sale", 5,
// "purchase"] gives two texts.
std::vector<std::string> textElements(const Json& list) {
  std::vector<std::string> texts;
  for (const Json& element : list) {
    if (element.is_string()) texts.push_back(element.get<std::string>());
  }
  return texts;
}

// A missing or blank name, or kinds that are not a list, rejects the whole entry; a bad print,
// type or options value only falls back to the field's default.
std::optional<BillField> readField(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto name = entry.find("name");
  if (name == entry.end() || !name->is_string()) return std::nullopt;
  if (text::trim(name->get<std::string>()).empty()) return std::nullopt;
  const auto kinds = entry.find("kinds");
  if (kinds == entry.end() || !kinds->is_array()) return std::nullopt;
  BillField field;
  // Trimming served only the blank check; the name is kept with its outer blanks.
  field.name = name->get<std::string>();
  field.kinds = textElements(*kinds);
  const auto print = entry.find("print");
  // Only a stored false turns printing off; a missing key, null or the text "false" leaves it on.
  field.print = !(print != entry.end() && print->is_boolean() && !print->get<bool>());
  if (const auto type = entry.find("type"); type != entry.end() && type->is_string()) {
    // A type name that is not known turns the field into a text field instead of rejecting it.
    field.type = billFieldTypeFrom(type->get<std::string>()).value_or(BillFieldType::text);
  }
  if (const auto options = entry.find("options"); options != entry.end() && options->is_array()) {
    field.options = textElements(*options);
  }
  return field;
}

}  // namespace

const std::vector<std::string>& BillFields::slotNames() {
  static const std::vector<std::string> all = {"1", "2", "3", "4", "5", "6"};
  return all;
}

// Looks up the known slots instead of walking the object, so an entry under "7" is ignored and a
// rejected entry leaves its slot undefined.
BillFieldMap BillFields::parse(std::optional<std::string_view> billFieldsText) {
  const Json object = jsonObjectText(billFieldsText);
  BillFieldMap fields;
  for (const std::string& slot : slotNames()) {
    const auto it = object.find(slot);
    if (it == object.end()) continue;
    if (auto field = readField(*it)) fields.emplace(slot, std::move(*field));
  }
  return fields;
}

// Unlike parse, this keeps keys outside the six slots too; printed and shown later pick out values
// by slot name.
BillFieldValues BillFields::values(std::optional<std::string_view> customFieldsText) {
  const Json object = jsonObjectText(customFieldsText);
  BillFieldValues values;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string()) continue;
    std::string typed = value.get<std::string>();
    if (!text::trim(typed).empty()) values[key] = std::move(typed);
  }
  return values;
}

// A null field means the slot has no definition, so its value passes through as typed. A value
// that fails to read as its type leaves the switch and reaches the last return unchanged.
std::string BillFields::display(const BillField* field, std::string_view value) {
  if (field == nullptr) return std::string(value);
  switch (field->type) {
    case BillFieldType::date:
      // Reading first keeps text that is no real date from being turned round: "2025-03-25"
      // becomes "25/03/2025", while "2025-02-30" stays as it is.
      if (const auto date = CalendarDay::read(value)) {
        return CalendarDay::dayMonthYear(CalendarDay::text(*date));
      }
      break;
    case BillFieldType::amount:
      if (const auto paise = Money::parsePaise(value)) return Money(*paise).format();
      break;
    case BillFieldType::number:
      // Typing may stop right after the point, which the typing pattern allows, so "12." is shown
      // as "12". Only one point is removed.
      if (!value.empty() && value.back() == '.')
        return std::string(value.substr(0, value.size() - 1));
      break;
    default:
      break;
  }
  return std::string(value);
}

// Lines come out in slot order, whatever order the values were stored in. A value whose slot has
// no definition is left out here, whereas shown lists it.
std::vector<LabelledLine> BillFields::printed(const BillFieldMap& fields,
                                              const BillFieldValues& values) {
  std::vector<LabelledLine> lines;
  for (const std::string& slot : slotNames()) {
    const auto field = fields.find(slot);
    const auto value = values.find(slot);
    if (field == fields.end() || !field->second.print || value == values.end()) continue;
    // BillFields::values never yields an empty text, but a map built elsewhere may hold one.
    if (value->second.empty()) continue;
    lines.emplace_back(field->second.name, display(&field->second, value->second));
  }
  return lines;
}

std::vector<LabelledLine> BillFields::shown(const BillFieldMap& fields,
                                            const BillFieldValues& values) {
  std::vector<LabelledLine> lines;
  for (const std::string& slot : slotNames()) {
    const auto value = values.find(slot);
    if (value == values.end() || value->second.empty()) continue;
    const auto field = fields.find(slot);
    if (field == fields.end()) {
      // With no definition to give a name, the slot itself labels the value, as in "#3", so a
      // filled value stays visible. The print flag plays no part in this method.
      lines.emplace_back("#" + slot, display(nullptr, value->second));
    } else {
      lines.emplace_back(field->second.name, display(&field->second, value->second));
    }
  }
  return lines;
}

// The kind must equal an element of kinds exactly; a field with an empty kinds list is chosen for
// no document.
BillFieldMap BillFields::forKind(const BillFieldMap& fields, std::string_view kind) {
  BillFieldMap chosen;
  for (const auto& [slot, field] : fields) {
    if (std::find(field.kinds.begin(), field.kinds.end(), kind) != field.kinds.end()) {
      chosen.emplace(slot, field);
    }
  }
  return chosen;
}

std::string BillFields::typing(BillFieldType type) {
  // Each part is optional because the pattern is matched while typing: "", "12." and ".5" all
  // pass. Amounts stop at two decimals, so "1.255" is refused here but accepted by the pattern
  // below, which serves the other types.
  if (type == BillFieldType::amount) return R"(^\d{0,12}(\.\d{0,2})?$)";
  return R"(^\d{0,12}(\.\d{0,3})?$)";
}

}  // namespace morvane
