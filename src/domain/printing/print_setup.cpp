// Reading and writing the print setup; null counts as absent, a wrong type fails.
#include "domain/printing/print_setup.h"

#include <array>
#include <cstdio>

#include "domain/common/json_object.h"
#include "domain/printing/table_columns.h"
#include "domain/products/product_settings.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Position in these three tables is the enum value: memberOf casts an index to the enum and the
// text functions index by it. A new name must go at the same place in both, or stored setups read
// as a different choice. For example "both" sits at index 2, as does BillName::both.
constexpr std::array<std::string_view, 3> kBillNames = {"firm", "business", "both"};
constexpr std::array<std::string_view, 8> kRegularDesigns = {
    "classic", "modern", "simple", "bold", "compact", "wide", "typewriter", "distributor"};
constexpr std::array<std::string_view, 3> kThermalDesigns = {"standard", "detailed", "compact"};

// Exact, case-sensitive match, so "Classic" gives nothing. "compact" is index 4 among the regular
// designs but 2 among the thermal ones, so the right table must be passed with E.
template <typename E, std::size_t N>
std::optional<E> memberOf(const std::array<std::string_view, N>& names, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// The stored value under key, or nothing for an absent or null value.
const Json* present(const Json& object, const char* key) {
  // The pointer leads into object itself, so it holds only while object is alive and unchanged.
  // The readers below copy the value out before they return.
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Lenient where integerOr and booleanOr are strict: a value that is not text or is an unknown name
// gives the fallback, so a setup naming an unfamiliar design still loads.
template <typename E, std::size_t N>
E memberOr(const Json& object, const char* key, const std::array<std::string_view, N>& names,
           E fallback) {
  const Json* value = present(object, key);
  if (value == nullptr || !value->is_string()) return fallback;
  return memberOf<E>(names, value->get<std::string>()).value_or(fallback);
}

std::int64_t integerOr(const Json& object, const char* key, std::int64_t fallback) {
  const Json* value = present(object, key);
  if (value == nullptr) return fallback;
  // A number with a fraction part such as 3.0 is stored as floating point and fails here. The
  // unsigned test catches 9223372036854775808 and above, which would otherwise turn negative in
  // the int64 read below.
  if (!value->is_number_integer() ||
      (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX)) {
    throw JsonShapeError(std::string("\"") + key + "\" is not an integer");
  }
  return value->get<std::int64_t>();
}

bool booleanOr(const Json& object, const char* key, bool fallback) {
  const Json* value = present(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) throw JsonShapeError(std::string("\"") + key + "\" is not a boolean");
  return value->get<bool>();
}

std::optional<std::string> textOf(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) throw JsonShapeError(std::string("\"") + key + "\" is not text");
  return value->get<std::string>();
}

// A "show" that is null or not an object ends as the empty map, the same as an absent one, because
// ShowSwitches::fromJson accepts any JSON value.
ShowSwitches showOf(const Json& object) {
  const auto it = object.find("show");
  return it != object.end() ? ShowSwitches::fromJson(*it) : ShowSwitches();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes exactly "#" and six hex digits in either case. Other text gives the default colour and
// does not throw; a colour that is not text has already failed in textOf.
std::uint32_t colorOf(const std::optional<std::string>& stored) {
  if (!stored || stored->size() != 7 || (*stored)[0] != '#') return RegularSetup::kDefaultColor;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const int digit = hexDigit((*stored)[i]);
    if (digit < 0) return RegularSetup::kDefaultColor;
    // Each digit shifts the earlier ones up four bits: "#1F3A93" builds 0x1F3A93, and the return
    // below adds opaque alpha to make 0xFF1F3A93.
    rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
  }
  return 0xFF000000u | rgb;
}

// Alpha is masked off, so a translucent colour comes back opaque after a save. The buffer fits
// "#", six digits and the terminator exactly; without the mask the text would need eight digits
// and be cut short.
std::string colorText(std::uint32_t color) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(color & 0xFFFFFFu));
  return buf;
}

// A missing or wrongly typed section becomes an empty object, from which RegularSetup and
// ThermalSetup read their defaults. Errors inside a real section still throw.
Json sectionOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_object() ? *it : Json::object();
}

}  // namespace

// The value must be a declared member, since it indexes the table unchecked. The view points at a
// string literal, so callers may keep it.
std::string_view billNameText(BillName value) { return kBillNames[static_cast<int>(value)]; }
std::string_view regularDesignText(RegularDesign value) {
  return kRegularDesigns[static_cast<int>(value)];
}
std::string_view thermalDesignText(ThermalDesign value) {
  return kThermalDesigns[static_cast<int>(value)];
}
std::optional<BillName> billNameFrom(std::string_view text) {
  return memberOf<BillName>(kBillNames, text);
}
std::optional<RegularDesign> regularDesignFrom(std::string_view text) {
  return memberOf<RegularDesign>(kRegularDesigns, text);
}
std::optional<ThermalDesign> thermalDesignFrom(std::string_view text) {
  return memberOf<ThermalDesign>(kThermalDesigns, text);
}

RegularSetup RegularSetup::fromJson(const Json& object) {
  RegularSetup setup;
  setup.design = memberOr(object, "design", kRegularDesigns, RegularDesign::classic);
  // Two steps with different outcomes: a colour of 5 throws in textOf, while "blue" passes as text
  // and colorOf turns it into the default.
  setup.color = colorOf(textOf(object, "color"));
  setup.topSpaceMm = integerOr(object, "top_space_mm", 0);
  setup.show = showOf(object);
  setup.topNote = textOf(object, "top_note");
  return setup;
}

Json RegularSetup::toJson() const {
  Json json = Json::object();
  json["design"] = regularDesignText(design);
  json["color"] = colorText(color);
  json["top_space_mm"] = topSpaceMm;
  json["show"] = show.toJson();
  // The note is trimmed on the way out, so the held note may differ from the saved one: "  Thanks
  // " is stored as "Thanks". A blank note leaves the key out and reads back as none.
  if (topNote) {
    std::string note = text::trim(*topNote);
    if (!note.empty()) json["top_note"] = std::move(note);
  }
  return json;
}

RegularSetup RegularSetup::copyWith(const RegularSetupChange& change) const {
  RegularSetup copy = *this;
  if (change.design) copy.design = *change.design;
  if (change.color) copy.color = *change.color;
  if (change.topSpaceMm) copy.topSpaceMm = *change.topSpaceMm;
  if (change.show) copy.show = *change.show;
  if (change.topNote) {
    // Trimming here only decides whether the note is blank. A note with text is kept with its
    // outer spaces until toJson trims it.
    copy.topNote = text::trim(*change.topNote).empty() ? std::nullopt : change.topNote;
  }
  return copy;
}

ThermalSetup ThermalSetup::fromJson(const Json& object) {
  ThermalSetup setup;
  setup.design = memberOr(object, "design", kThermalDesigns, ThermalDesign::standard);
  setup.bold = booleanOr(object, "bold", true);
  setup.extraLines = integerOr(object, "extra_lines", 0);
  setup.show = showOf(object);
  return setup;
}

Json ThermalSetup::toJson() const {
  Json json = Json::object();
  json["design"] = thermalDesignText(design);
  json["bold"] = bold;
  json["extra_lines"] = extraLines;
  json["show"] = show.toJson();
  return json;
}

ThermalSetup ThermalSetup::copyWith(const ThermalSetupChange& change) const {
  ThermalSetup copy = *this;
  if (change.design) copy.design = *change.design;
  if (change.bold) copy.bold = *change.bold;
  if (change.extraLines) copy.extraLines = *change.extraLines;
  if (change.show) copy.show = *change.show;
  return copy;
}

Json BillCopy::toJson() const {
  Json json = Json::object();
  json["on"] = on;
  json["label"] = label;
  return json;
}

// Built once and kept for the life of the program, so copyLabels can loop over the reference
// without copying.
const std::vector<BillCopy>& PrintSetup::defaultCopies() {
  static const std::vector<BillCopy> copies = {{"ORIGINAL FOR RECIPIENT", true},
                                               {"DUPLICATE FOR TRANSPORTER", true},
                                               {"TRIPLICATE FOR SUPPLIER", false}};
  return copies;
}

// Order in the JSON does not matter, as each part is looked up by key. The first type error leaves
// by exception, so a caller gets a whole setup or none.
PrintSetup PrintSetup::parse(std::optional<std::string_view> text) {
  const Json object = jsonObjectText(text);
  PrintSetup setup;
  setup.regular = RegularSetup::fromJson(sectionOf(object, "regular"));
  setup.thermal = ThermalSetup::fromJson(sectionOf(object, "thermal"));
  // A "columns" that is not a list counts as never saved. An empty list is held as an empty list,
  // which TableColumns::resolve treats like none.
  if (const auto it = object.find("columns"); it != object.end() && it->is_array()) {
    std::vector<TableColumn> columns;
    for (const Json& element : *it) {
      // Columns with an unknown key are dropped without error and the rest keep their order. Bad
      // types inside a known column still throw.
      if (auto column = TableColumn::fromJson(element)) columns.push_back(std::move(*column));
    }
    setup.columns = std::move(columns);
  }
  // Here an empty list does differ from none: none brings in defaultCopies, while an empty list
  // leaves copyLabels with its single fallback label.
  if (const auto it = object.find("copies"); it != object.end() && it->is_array()) {
    std::vector<BillCopy> copies;
    for (const Json& element : *it) {
      if (!element.is_object()) throw JsonShapeError("a copy is not a JSON object");
      // A copy without "on" is off and one without a label gets empty text, which copyLabels skips
      // even when it is on.
      copies.push_back(
          BillCopy{textOf(element, "label").value_or(""), booleanOr(element, "on", false)});
    }
    setup.copies = std::move(copies);
  }
  setup.billName = memberOr(object, "bill_name", kBillNames, BillName::firm);
  return setup;
}

Json PrintSetup::toJson() const {
  Json json = Json::object();
  json["regular"] = regular.toJson();
  json["thermal"] = thermal.toJson();
  if (columns) {
    Json list = Json::array();
    for (const TableColumn& column : *columns) list.push_back(column.toJson());
    json["columns"] = std::move(list);
  }
  if (copies) {
    Json list = Json::array();
    for (const BillCopy& copy : *copies) list.push_back(copy.toJson());
    json["copies"] = std::move(list);
  }
  // The firm choice is left out because parse falls back to it, so the setup still reads back the
  // same.
  if (billName != BillName::firm) json["bill_name"] = billNameText(billName);
  return json;
}

PrintSetup PrintSetup::copyWith(const PrintSetupChange& change) const {
  PrintSetup copy = *this;
  if (change.regular) copy.regular = *change.regular;
  if (change.thermal) copy.thermal = *change.thermal;
  // The whole optional is assigned, so a change holding an empty list replaces the saved one. The
  // regular and thermal sections are likewise replaced whole, not merged.
  if (change.columns) copy.columns = change.columns;
  if (change.copies) copy.copies = change.copies;
  if (change.billName) copy.billName = *change.billName;
  return copy;
}

std::vector<TableColumn> PrintSetup::tableColumns(const ProductSettings& settings) const {
  return TableColumns::resolve(columns, regular.show, settings);
}

// The result has at least one entry on every path, so a bill prints even when no copy is switched
// on. With the default copies, allCopies gives the ORIGINAL and DUPLICATE labels, and without it
// just ORIGINAL.
std::vector<std::optional<std::string>> PrintSetup::copyLabels(bool allCopies,
                                                               bool labelShown) const {
  // This comes before allCopies is looked at: without labels the copies could not be told apart,
  // so one unlabelled bill is returned.
  if (!labelShown) return {std::nullopt};
  std::vector<std::optional<std::string>> labels;
  for (const BillCopy& copy : copies ? *copies : defaultCopies()) {
    if (!copy.on) continue;
    std::string label = text::trim(copy.label);
    if (!label.empty()) labels.emplace_back(std::move(label));
  }
  if (labels.empty()) return {std::string("ORIGINAL FOR RECIPIENT")};
  // The empty case has returned above, so resize can only shrink the list to the first copy that
  // is on and has a label.
  if (!allCopies) labels.resize(1);
  return labels;
}

}  // namespace morvane
