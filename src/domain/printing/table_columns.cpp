// Column keys as data, and the rules that complete and choose the item table's columns.
#include "domain/printing/table_columns.h"

#include <algorithm>

#include "domain/products/product_settings.h"
#include "domain/units/json_shape_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

struct Heading {
  const char* key;
  const char* heading;
};

// Holds a heading for each column key except field_1 to field_6, whose headings printedHeading
// works out from the business's own names. A key left out here would print as its raw key.
constexpr Heading kHeadings[] = {
    {"sno", "#"},
    {"name", "Item"},
    {"code", "Code"},
    {"hsn", "HSN"},
    {"batch", "Batch"},
    {"expiry", "Exp."},
    {"mfg", "Mfg."},
    {"mrp", "MRP"},
    {"model_no", "Model"},
    {"brand", "Brand"},
    {"description", "Description"},
    {"serials", "Serial no."},
    {"source_no", "Challan / Order"},
    {"qty", "Qty"},
    {"unit", "Unit"},
    {"price", "Price"},
    {"discount", "Disc."},
    {"discount_pct", "Disc. %"},
    {"price_before_tax", "Rate"},
    {"gst_pct", "GST%"},
    {"gst_amt", "GST"},
    {"taxable", "Taxable"},
    {"final_price", "Final rate"},
    {"amount", "Amount"},
};

bool contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool anyOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Whether a column is on in the default list, from the regular show map and the products.
bool onByDefault(std::string_view key, const ShowSwitches& show, const ProductSettings& settings) {
  if (anyOf(key, {"name", "qty", "price", "amount"})) return true;
  if (anyOf(key, {"sno", "hsn", "unit", "batch", "expiry", "model_no", "serials"})) {
    return show.notFalse(key);
  }
  // Both discount columns follow one switch, and the two GST columns below do the same, so each
  // pair starts on or off together.
  if (anyOf(key, {"discount", "discount_pct"})) return show.notFalse("discount");
  if (anyOf(key, {"gst_pct", "gst_amt"})) return show.notFalse("gst");
  // Needs two consents: the bill's own switch and the product setting. Either one being off keeps
  // the column off by default.
  if (key == "mrp") return show.notFalse("mrp") && settings.on("mrp_on_bills");
  if (key == "description") {
    return show.notFalse("description") && settings.on("description_on_bills");
  }
  if (const auto slot = TableColumns::fieldSlot(key)) {
    // Slots count from 1 and the list from 0, so field_3 reads entry 2. The list must have an
    // entry for each of the six slots.
    return show.notFalse("custom_fields") && settings.allSlots()[*slot - 1].print;
  }
  // Columns without a rule start off: code, mfg, brand, source_no, price_before_tax, taxable and
  // final_price.
  return false;
}

}  // namespace

// Together the groups define which keys exist, because all joins them and isKey searches the
// result. A key added here also belongs in standardOrder, or resolve would never add it to a list.
const std::vector<std::string>& TableColumns::keysOf(ColumnGroup group) {
  static const std::vector<std::string> product = {"sno", "name", "code", "hsn"};
  static const std::vector<std::string> more = {
      "batch",   "expiry",  "mfg",     "mrp",     "model_no", "brand",   "description", "serials",
      "field_1", "field_2", "field_3", "field_4", "field_5",  "field_6", "source_no"};
  static const std::vector<std::string> amounts = {
      "qty",     "unit",    "price",   "discount_pct", "discount", "price_before_tax",
      "gst_pct", "gst_amt", "taxable", "final_price",  "amount"};
  switch (group) {
    case ColumnGroup::product:
      return product;
    case ColumnGroup::more:
      return more;
    case ColumnGroup::amounts:
      return amounts;
  }
  return product;
}

const std::vector<std::string>& TableColumns::all() {
  // The joined list is built on the first call and shared afterwards: 4 product keys, 15 more and
  // 11 amounts make 30.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list;
    for (const auto group : {ColumnGroup::product, ColumnGroup::more, ColumnGroup::amounts}) {
      const auto& part = keysOf(group);
      list.insert(list.end(), part.begin(), part.end());
    }
    return list;
  }();
  return keys;
}

// Must hold the same 30 keys as all, each once. It sets the order of a default table and, in
// resolve, where a key missing from a saved list goes.
const std::vector<std::string>& TableColumns::standardOrder() {
  static const std::vector<std::string> order = {
      "sno",         "name",    "code",         "hsn",         "batch",
      "expiry",      "mfg",     "model_no",     "brand",       "serials",
      "description", "field_1", "field_2",      "field_3",     "field_4",
      "field_5",     "field_6", "source_no",    "mrp",         "qty",
      "unit",        "price",   "discount_pct", "discount",    "price_before_tax",
      "taxable",     "gst_pct", "gst_amt",      "final_price", "amount"};
  return order;
}

// The code and HSN columns plus the "more" group without mrp, 16 keys in standard order.
const std::vector<std::string>& TableColumns::details() {
  static const std::vector<std::string> keys = {"code",        "hsn",      "batch",   "expiry",
                                                "mfg",         "model_no", "brand",   "serials",
                                                "description", "field_1",  "field_2", "field_3",
                                                "field_4",     "field_5",  "field_6", "source_no"};
  return keys;
}

bool TableColumns::isKey(std::string_view key) { return contains(all(), key); }

std::vector<TableColumn> TableColumns::resolve(const std::optional<std::vector<TableColumn>>& saved,
                                               const ShowSwitches& show,
                                               const ProductSettings& settings) {
  const auto& order = standardOrder();
  // A saved list that is empty, for instance because each stored key was unknown, counts as never
  // saved, so the bill gets the default table.
  if (!saved || saved->empty()) {
    std::vector<TableColumn> columns;
    for (const std::string& key : order) {
      columns.push_back(TableColumn{key, onByDefault(key, show, settings), std::nullopt});
    }
    return columns;
  }

  // Keys added to the system after the list was saved join it off, each directly after its
  // nearest standard predecessor that the list holds, so the business's order stays intact.
  std::vector<TableColumn> columns = *saved;
  // Searches afresh on each call because insert invalidates iterators into the vector. If a key
  // was saved twice, the first one is found and both stay.
  const auto position = [&columns](std::string_view key) {
    return std::find_if(columns.begin(), columns.end(),
                        [key](const TableColumn& c) { return c.key == key; });
  };
  // Goes forward through the standard order so that each key added can serve as predecessor for
  // the next. A saved list of amount, name first gains sno at the front, then code after name, hsn
  // after code and so on, while amount stays ahead of name.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (position(order[i]) != columns.end()) continue;
    // The front is where a key without any predecessor goes, which is the case for sno alone.
    auto insertAt = columns.begin();
    // The test lowers j before the body uses it, so the unsigned index runs from i - 1 down to 0
    // and the loop is skipped when i is 0.
    for (std::size_t j = i; j-- > 0;) {
      const auto predecessor = position(order[j]);
      if (predecessor != columns.end()) {
        insertAt = predecessor + 1;
        break;
      }
    }
    // Added columns are off so a saved layout does not change by itself, but a locked one such as
    // qty still prints, since shows looks past the flag.
    columns.insert(insertAt, TableColumn{order[i], false, std::nullopt});
  }
  return columns;
}

// Gives the standard heading; a column's own label is not considered here. For field_2 it takes
// fieldNames[1], and "Field 2" when that entry is missing, none or empty.
std::string TableColumns::printedHeading(
    std::string_view key, const std::vector<std::optional<std::string>>& fieldNames) {
  if (const auto slot = fieldSlot(key)) {
    const std::size_t index = static_cast<std::size_t>(*slot - 1);
    if (index < fieldNames.size() && fieldNames[index] && !fieldNames[index]->empty()) {
      return *fieldNames[index];
    }
    return "Field " + std::to_string(*slot);
  }
  for (const auto& h : kHeadings) {
    if (key == h.key) return h.heading;
  }
  return std::string(key);
}

// Locked columns print whatever their switch says. The HSN and GST columns join them for a GST
// shop; "unit" is locked too, although its default follows a show switch.
bool TableColumns::locked(std::string_view key, bool gstShop) {
  if (anyOf(key, {"name", "qty", "unit", "price", "amount"})) return true;
  return gstShop && anyOf(key, {"hsn", "gst_pct", "gst_amt"});
}

bool TableColumns::shows(const TableColumn& column, bool gstShop) {
  return column.on || locked(column.key, gstShop);
}

bool TableColumns::isTaxPair(std::string_view key) { return anyOf(key, {"gst_pct", "gst_amt"}); }

// The order of the two keys does not matter, and a key is not its own partner.
bool TableColumns::partners(std::string_view a, std::string_view b) {
  const auto pair = [&](std::string_view x, std::string_view y) {
    return (a == x && b == y) || (a == y && b == x);
  };
  return pair("discount_pct", "discount") || pair("gst_pct", "gst_amt");
}

std::optional<int> TableColumns::fieldSlot(std::string_view key) {
  // The length is tested first, which makes key[6] valid and rejects longer keys such as
  // "field_10". "field_0" and "field_7" fail the digit range.
  if (key.size() == 7 && key.substr(0, 6) == "field_" && key[6] >= '1' && key[6] <= '6') {
    return key[6] - '0';
  }
  return std::nullopt;
}

// The returned names are product setting keys, which recorded passes to settings.on. Nothing means
// the column depends on no setting.
std::optional<std::string> TableColumns::needs(std::string_view key) {
  if (anyOf(key, {"batch", "expiry", "mfg"})) return "batches";
  if (anyOf(key, {"serials", "model_no"})) return "serials";
  if (key == "mrp") return "mrp";
  if (key == "description") return "description";
  if (fieldSlot(key)) return "custom_fields";
  return std::nullopt;
}

bool TableColumns::recorded(std::string_view key, const ProductSettings& settings) {
  // Fields are handled before needs, which would answer "custom_fields" for all six alike. Here
  // the particular slot has to be among the active fields.
  if (const auto slot = fieldSlot(key)) {
    const auto active = settings.activeFields();
    return std::any_of(active.begin(), active.end(),
                       [&](const CustomField& f) { return f.slot == *slot; });
  }
  const auto needed = needs(key);
  // The first test guards the dereference: a column that needs nothing, such as qty, counts as
  // recorded.
  return !needed || settings.on(*needed);
}

std::vector<std::optional<std::string>> TableColumns::fieldNamesOf(
    std::optional<std::string_view> customFieldsText) {
  std::vector<std::optional<std::string>> names;
  if (!customFieldsText) return names;
  // Absent text gave an empty list above, but text that is present must be JSON: an empty string
  // throws the parser's error.
  const Json list = Json::parse(*customFieldsText);
  if (!list.is_array()) throw JsonShapeError("custom fields are not a JSON list");
  for (const Json& entry : list) {
    if (!entry.is_object()) throw JsonShapeError("a custom field is not a JSON object");
    const auto name = entry.find("name");
    if (name == entry.end() || name->is_null()) {
      // An unnamed entry keeps its place, because printedHeading finds names by position. With
      // names Size, null, Colour, field_3 is still headed "Colour" and field_2 becomes "Field 2";
      // skipping the null would shift Colour to field_2.
      names.emplace_back(std::nullopt);
      continue;
    }
    if (!name->is_string()) throw JsonShapeError("a custom field's name is not text");
    std::string trimmed = text::trim(name->get<std::string>());
    names.push_back(trimmed.empty() ? std::nullopt : std::optional(std::move(trimmed)));
  }
  return names;
}

}  // namespace morvane
