// Reading and writing the product settings columns.
#include "domain/products/product_settings.h"

#include <algorithm>

#include "domain/common/json_object.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Turns the stored JSON texts into one settings value and turns custom fields back into the array
// to store. fromJson runs a reader for each text and calls the constructor only after they have
// all succeeded. The readers are strict about containers and field names, which throw when of the
// wrong type, but lenient about flags and switches, where a wrong type counts as off. on answers
// from the stored switches and also gates activeFields. slotsOf lays fields out by slot number for
// both allSlots and slotsJson, so the two agree on which field owns a slot.
Json parseArray(std::string_view text, const char* what) {
  Json json = Json::parse(text);
  if (!json.is_array()) throw JsonShapeError(std::string(what) + " is not a JSON array");
  return json;
}

std::vector<CustomField> readCustomFields(std::optional<std::string_view> text) {
  if (!text) return {};
  const Json list = parseArray(*text, "custom fields");
  std::vector<CustomField> fields;
  // Elements after the sixth are ignored without any shape check, so a longer array still loads.
  for (std::size_t i = 0; i < list.size() && i < ProductSettings::kSlots; ++i) {
    const Json& element = list[i];
    if (!element.is_object()) throw JsonShapeError("a custom field is not a JSON object");
    CustomField field;
    field.slot = static_cast<int>(i) + 1;
    // A missing or null name leaves the field unnamed; a number or other type throws.
    if (const auto it = element.find("name"); it != element.end() && !it->is_null()) {
      if (!it->is_string()) throw JsonShapeError("a custom field's name is not text");
      field.name = it->get<std::string>();
    }
    const auto isTrue = [&element](const char* key) {
      const auto it = element.find(key);
      return it != element.end() && it->is_boolean() && it->get<bool>();
    };
    field.on = isTrue("on");
    field.print = isTrue("print");
    fields.push_back(std::move(field));
  }
  return fields;
}

ProductSwitches readSwitches(std::optional<std::string_view> text) {
  ProductSwitches switches;
  const Json stored = jsonObjectText(text);
  for (const auto& [key, value] : stored.items()) {
    // A switch that is not true or false (a newer release's or a damaged value) is absent,
    // rather than a failure of every product screen.
    if (value.is_boolean()) switches.emplace_back(key, value.get<bool>());
  }
  return switches;
}

template <typename T>
std::vector<T> readList(const std::optional<std::string>& text, const char* what) {
  // No stored text means an empty list, while a text holding JSON null is not an array and throws.
  if (!text) return {};
  std::vector<T> items;
  for (const Json& element : parseArray(*text, what)) {
    items.push_back(T::fromJson(element));
  }
  return items;
}

}  // namespace

ProductSettings::ProductSettings(ProductSwitches switches, std::vector<CustomField> customFields,
                                 std::vector<ShopUnit> units,
                                 std::vector<UnitConversionRule> conversions,
                                 std::int64_t batchWarningDays)
    : switches_(std::move(switches)),
      customFields_(std::move(customFields)),
      units_(std::move(units)),
      conversions_(std::move(conversions)),
      batchWarningDays_(batchWarningDays) {}

ProductSettings ProductSettings::fromJson(std::optional<std::string_view> customFieldsJson,
                                          std::optional<std::string_view> switchesJson,
                                          const More& more) {
  auto fields = readCustomFields(customFieldsJson);
  auto switches = readSwitches(switchesJson);
  auto units = readList<ShopUnit>(more.units, "units");
  auto conversions = readList<UnitConversionRule>(more.conversions, "unit conversions");
  return ProductSettings(std::move(switches), std::move(fields), std::move(units),
                         std::move(conversions),
                         more.batchWarningDays.value_or(kDefaultBatchWarningDays));
}

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. It does not restrict what is stored: on and withOff accept keys outside it.
const std::vector<std::string>& ProductSettings::switchKeys() {
  static const std::vector<std::string> keys = {
      "services",  "purchase_price",     "mrp",           "mrp_on_stickers", "sale_discount",
      "wholesale", "second_unit",        "granular_unit", "description",     "location",
      "batches",   "batch_oldest_first", "serials",       "customer_prices", "party_prices",
      "medicines", "containers",         "variants",      "custom_fields",
  };
  return keys;
}

bool ProductSettings::on(std::string_view key) const {
  // The first entry for a key decides, and withOff changes that same first entry, so a key
  // switched off there reads as off here even if the list holds it twice.
  for (const auto& [k, value] : switches_) {
    if (k == key) return value;
  }
  return false;
}

std::vector<CustomField> ProductSettings::activeFields() const {
  // The shop-wide switch outranks the fields' own flags; customFields and allSlots still return
  // the fields while it is off.
  if (!on("custom_fields")) return {};
  std::vector<CustomField> active;
  std::copy_if(customFields_.begin(), customFields_.end(), std::back_inserter(active),
               [](const CustomField& f) { return f.inUse(); });
  return active;
}

namespace {

std::vector<CustomField> slotsOf(const std::vector<CustomField>& fields) {
  std::vector<CustomField> slots;
  for (int n = 1; n <= ProductSettings::kSlots; ++n) {
    // Matching goes by slot number, not position, so fields may come in any order. A field with a
    // slot outside 1 to 6 is left out.
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [n](const CustomField& f) { return f.slot == n; });
    slots.push_back(it != fields.end() ? *it : CustomField{n, "", false, false});
  }
  return slots;
}

}  // namespace

std::vector<CustomField> ProductSettings::allSlots() const { return slotsOf(customFields_); }

ProductSettings ProductSettings::withOff(const std::vector<std::string>& keys) const {
  ProductSettings copy = *this;
  for (const std::string& key : keys) {
    const auto it = std::find_if(copy.switches_.begin(), copy.switches_.end(),
                                 [&key](const auto& entry) { return entry.first == key; });
    if (it != copy.switches_.end()) {
      // The entry is changed where it stands rather than removed and added again, because the
      // defaulted equality compares the switches in order.
      it->second = false;
    } else {
      copy.switches_.emplace_back(key, false);
    }
  }
  return copy;
}

// Position is the only record of a slot, so an unnamed slot before a named one must stay. With
// names in slots 1 and 3, slots 4 to 6 are dropped and three elements remain; reading them back
// gives the third one slot 3 again. With no names at all the array is empty.
nlohmann::ordered_json ProductSettings::slotsJson(const std::vector<CustomField>& fields) {
  std::vector<CustomField> slots = slotsOf(fields);
  while (!slots.empty() && text::trim(slots.back().name).empty()) slots.pop_back();
  Json list = Json::array();
  for (const CustomField& slot : slots) list.push_back(slot.toJson());
  return list;
}

}  // namespace morvane
