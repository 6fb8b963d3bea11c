// The spreadsheet import of products and parties: what the row checks need to know of
// the business, and the writing of the rows that passed them through addItem, updateItem,
// addParty and updateParty, so every right, grid action and barcode check of those
// operations holds. Rows are written 200 to a transaction with a progress report after
// each; a failure keeps the batches already written and writes nothing of its own batch.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include "data/repositories/billing_repository.h"
#include "domain/common/phone_key.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Turns checked spreadsheet rows into new or updated products and parties. importContext()
// supplies the lookups by name, code and tax rate, and importRows() later takes rows that already
// carry their problems and the id of a matching record. It first picks the rows to write, checks
// rights and gathers the variant groups over the whole import, and only then starts writing. The
// groups are shared by all batches, so a parent made in one batch serves the variants in the next.
constexpr std::size_t kBatchRows = 200;

const std::vector<std::string> kItemRows = {"items", "stock"};
const std::vector<std::string> kPartyRows = {"parties"};

// None for a missing column, for NULL and for a value that is not text, so callers needn't tell
// these apart.
std::optional<std::string> textAt(const ResultRow& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

// Name in lower case → id (and code → id) over rows read in table order: a later row wins.
// A party's code is its phone by its last ten digits, so a row matches a party whichever
// form its number was stored in.
void fillLookups(AppDatabase& db, const std::string& table, const char* codeColumn,
                 ImportContext& context) {
  // Compares the characters; comparing the two pointers would not be reliable.
  const bool phones = std::string_view(codeColumn) == "phone";
  // Table and column names can't be bound as parameters, so they are joined into the text; both
  // callers pass literals.
  const auto rows = db.query("SELECT id, name, " + std::string(codeColumn) + " AS code FROM " +
                             table + " WHERE deleted_at IS NULL ORDER BY rowid");
  for (const auto& row : rows) {
    const std::string id = textAt(row, "id").value_or("");
    context.byName[text::lowerUnicode(textAt(row, "name").value_or(""))] = id;
    auto code = textAt(row, "code");
    if (code && phones) code = phoneKey(*code);
    // Records without a code are left out, or they would all share one empty key and match each
    // other.
    if (code && !code->empty()) context.byCode[*code] = id;
  }
}

// The values without the keys whose value is null.
Payload withoutNulls(const nlohmann::ordered_json& values) {
  Payload out = Payload::object();
  // Anything but an object gives an empty result, because items() on an array would hand out
  // positions as keys.
  if (!values.is_object()) return out;
  for (const auto& [key, value] : values.items()) {
    if (!value.is_null()) out[key] = value;
  }
  return out;
}

// Takes the key out of the map and gives its value, or none.
std::optional<Payload> take(Payload& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  // Copied before the erase, which makes the iterator invalid.
  Payload value = *it;
  map.erase(it);
  return value;
}

// The key is removed even if its value has the wrong type, so such a value is dropped and can't
// slip through with the remaining fields. takeInteger and takeBool do the same.
std::optional<std::string> takeText(Payload& map, const char* key) {
  const auto value = take(map, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::int64_t> takeInteger(Payload& map, const char* key) {
  const auto value = take(map, key);
  // A number stored as floating point, such as 12.0, does not count as an integer and gives none.
  if (!value || !value->is_number_integer()) return std::nullopt;
  return value->get<std::int64_t>();
}

std::optional<bool> takeBool(Payload& map, const char* key) {
  const auto value = take(map, key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

// Only the presence of a key counts, so nulls must be removed first; otherwise an empty cost cell
// would look like a cost.
bool holdsCostKey(const Payload& values) {
  return values.contains("purchase_price_paise") ||
         values.contains("purchase_price_includes_tax") ||
         values.contains("opening_unit_cost_paise");
}

// A product's values as addItem takes them: the named values out of the map, the rest
// (the opening keys among them, batches with their MRP) as further fields.
ItemInput itemInput(Payload values) {
  ItemInput in;
  in.name = takeText(values, "name").value_or("");
  // Assigned only when given, so that ItemInput's own default unit stays in place.
  if (auto unit = takeText(values, "unit")) in.unit = std::move(*unit);
  in.salePricePaise = takeInteger(values, "sale_price_paise").value_or(0);
  in.taxRateId = takeText(values, "tax_rate_id");
  in.priceIncludesTax = takeBool(values, "price_includes_tax").value_or(true);
  in.category = takeText(values, "category");
  in.barcode = takeText(values, "barcode");
  in.lowStockMilli = takeInteger(values, "low_stock_milli");
  in.hsnSac = takeText(values, "hsn_sac");
  in.trackStock = takeBool(values, "track_stock").value_or(false);
  // Has to come last: by now the named values are out of the map, so no value is passed twice.
  in.fields = std::move(values);
  return in;
}

// Unlike itemInput, this does not pass on leftover keys: what isn't named here never reaches
// addParty. openingPaise comes separately because writeParty has already taken it out of the
// values.
PartyInput partyInput(Payload values, std::int64_t openingPaise, const std::string& today) {
  PartyInput in;
  in.name = takeText(values, "name").value_or("");
  if (auto type = takeText(values, "type")) in.type = std::move(*type);
  in.phone = takeText(values, "phone");
  in.address = takeText(values, "address");
  in.shippingAddress = takeText(values, "shipping_address");
  in.gstAddress = takeText(values, "gst_address");
  in.pincode = takeText(values, "pincode");
  in.stateCode = takeText(values, "state_code");
  in.gstin = takeText(values, "gstin");
  in.category = takeText(values, "category");
  in.creditLimitPaise = takeInteger(values, "credit_limit_paise");
  in.openingYouGetPaise = openingPaise;
  in.openingDate = today;
  return in;
}

// The variants of one parent name in this import.
struct VariantGroup {
  // True once any row of the group has a variant_1 value; colours does the same for variant_2.
  bool sizes = false;
  bool colours = false;
  // Found among the existing items before writing, or set when the group's first row creates the
  // parent.
  std::optional<std::string> parentId;
  // Keeps the parent's option names from being written again for each further variant.
  bool optionsWritten = false;
};

}  // namespace

ImportContext BillingRepository::importContext(ImportKind kind) {
  ImportContext context;
  if (kind == ImportKind::parties) {
    fillLookups(db_, "parties", "phone", context);
    context.canSetCost = true;
    return context;
  }
  const auto rates = db_.query(
      "SELECT id, rate_bp FROM tax_rates WHERE is_active = 1 AND "
      "(supply_kind IS NULL OR supply_kind = '') ORDER BY rowid");
  for (const auto& row : rates) {
    // Assignment lets a later row replace an earlier one, so of two active groups with the same
    // rate the one with the higher rowid is used.
    context.taxRateIds[std::get<std::int64_t>(row.at("rate_bp"))] = textAt(row, "id").value_or("");
  }
  fillLookups(db_, "items", "barcode", context);
  context.canSetCost = can("purchases");
  return context;
}

ImportResult BillingRepository::importRows(ImportKind kind, const std::vector<ImportRow>& rows,
                                           const ImportProgress& progress, bool updateExisting) {
  const bool products = kind == ImportKind::products;
  require({products ? "items" : "parties"});
  // Read once, so all openings of one import carry the same date even if it runs past midnight.
  const std::string day = today();

  // Holds pointers into rows, which must stay unchanged until the import ends.
  std::vector<const ImportRow*> toWrite;
  for (const auto& row : rows) {
    if (!row.problems.empty() || row.partOfLine) continue;
    // With updateExisting off, matched rows are passed over and counted neither as added nor as
    // updated.
    if (row.existingId && !updateExisting) continue;
    toWrite.push_back(&row);
  }
  // The grid of the operations the rows go through, checked before any batch is written.
  const bool anyNew = std::any_of(toWrite.begin(), toWrite.end(),
                                  [](const ImportRow* r) { return !r->existingId; });
  if (anyNew) requireAction(products ? kItemRows : kPartyRows, "create");
  if (!products && std::any_of(toWrite.begin(), toWrite.end(),
                               [](const ImportRow* r) { return r->existingId.has_value(); })) {
    requireAction(kPartyRows, "edit");
  }

  // Collected over all rows before writing, because one late row can change the options of the
  // whole group. If the first row has only a colour and row 300 has a size, the parent must get
  // Size and Colour from the start. Names are compared in lower case, so "Shirt" and "shirt" form
  // one group.
  std::map<std::string, VariantGroup> groups;
  if (products) {
    for (const ImportRow* row : toWrite) {
      const auto parent = row->values.find("_variant_of");
      if (parent == row->values.end() || !parent->is_string()) continue;
      VariantGroup& group = groups[text::lowerUnicode(parent->get<std::string>())];
      const auto v1 = row->values.find("variant_1");
      const auto v2 = row->values.find("variant_2");
      if (v1 != row->values.end() && !v1->is_null()) group.sizes = true;
      if (v2 != row->values.end() && !v2->is_null()) group.colours = true;
    }
  }
  if (!groups.empty()) {
    // Variants are excluded, so a variant that happens to share the name can't become a parent.
    // Among parents of the same name the last by rowid wins.
    const auto parents = db_.query(
        "SELECT id, name FROM items WHERE deleted_at IS NULL AND parent_item_id IS NULL "
        "ORDER BY rowid");
    for (const auto& row : parents) {
      const auto found = groups.find(text::lowerUnicode(textAt(row, "name").value_or("")));
      if (found != groups.end()) found->second.parentId = textAt(row, "id");
    }
  }

  ImportResult result;
  const auto writeProduct = [&](const ImportRow& row) {
    Payload values = withoutNulls(row.values);
    // Thrown inside the batch's transaction, so one row with a cost undoes its whole batch when
    // the user lacks the right.
    if (!can("purchases") && holdsCostKey(values)) throw NotAllowed({"purchases"});

    if (const auto parentName = takeText(values, "_variant_of")) {
      VariantGroup& group = groups[text::lowerUnicode(*parentName)];
      // Size comes first whenever the group has sizes; Colour is second beside it, or first when
      // it stands alone.
      const Payload option1 = group.sizes ? "Size" : "Colour";
      const Payload option2 = group.sizes && group.colours ? Payload("Colour") : Payload(nullptr);
      // The first variant row written creates the parent and lends it the shared values below. Its
      // barcode and opening stock aren't among them and stay with the variant.
      if (!group.parentId) {
        Payload parent = Payload::object();
        for (const char* key :
             {"unit", "sale_price_paise", "price_includes_tax", "tax_rate_id", "hsn_sac",
              "category", "brand", "mrp_paise", "purchase_price_paise"}) {
          if (values.contains(key)) parent[key] = values.at(key);
        }
        parent["name"] = *parentName;
        parent["track_stock"] = true;
        parent["option_1"] = option1;
        if (!option2.is_null()) parent["option_2"] = option2;
        group.parentId = addItem(itemInput(std::move(parent)));
      } else if (!group.optionsWritten) {
        // A parent that was there before gets its option names once per import; a null option_2 is
        // sent when the group has just one option.
        updateItem(*group.parentId, Payload{{"option_1", option1}, {"option_2", option2}});
      }
      group.optionsWritten = true;
      values["parent_item_id"] = *group.parentId;
      if (!group.sizes) {
        // In a group with colours only, Colour is the parent's first option, so a value "Red" must
        // move from variant_2 to variant_1 to line up with it.
        if (auto colour = take(values, "variant_2")) values["variant_1"] = std::move(*colour);
      }
    }

    // The opening values come out before the branch, so updating an existing product never touches
    // its opening stock.
    std::optional<Payload> stock = take(values, "opening_stock_milli");
    const std::optional<Payload> batches = take(values, "opening_batches");
    const std::optional<Payload> serials = take(values, "opening_serials");

    if (row.existingId) {
      // For a matched product the name, units, pack sizes and tracking choices stay as stored,
      // whatever the sheet says.
      for (const char* key : {"name", "unit", "base_unit", "base_size_milli", "mid_unit",
                              "mid_size_milli", "track_batches", "track_serials"}) {
        values.erase(key);
      }
      updateItem(*row.existingId, values);
      ++result.updated;
      return;
    }

    if (serials && serials->is_array()) {
      // The count of serials replaces the stock figure from the sheet: three serials give 3000
      // thousandths.
      stock = Payload(static_cast<std::int64_t>(serials->size()) * 1000);
    }
    // With batches the single figure is dropped, even one just derived from serials, so it isn't
    // sent beside them.
    if (batches) stock.reset();
    const bool service = values.value("kind", std::string()) == "service";
    values["track_stock"] = !service;
    if (service) values.erase("low_stock_milli");
    // A zero or missing figure writes no opening at all, not an opening of nothing.
    const bool someStock = stock && stock->is_number_integer() && stock->get<std::int64_t>() != 0;
    if (someStock || batches) {
      if (stock) values["opening_stock_milli"] = *stock;
      values["opening_stock_date"] = day;
      if (batches) values["opening_batches"] = *batches;
      if (serials) values["opening_serials"] = *serials;
    }
    addItem(itemInput(std::move(values)));
    ++result.added;
  };

  const auto writeParty = [&](const ImportRow& row) {
    Payload values = withoutNulls(row.values);
    // Taken out before the branch, so the opening balance is used for new parties and never
    // changes an existing one.
    const std::int64_t opening = takeInteger(values, "opening_paise").value_or(0);
    if (row.existingId) {
      values.erase("name");
      values.erase("type");
      // The stored number stays in its own form when it is the same number.
      if (const auto phone = values.find("phone"); phone != values.end() && phone->is_string()) {
        const auto stored = db_.select(db_.parties(), "WHERE id = ?", {*row.existingId});
        if (!stored.empty() && samePhone(stored.front().phone, phone->get<std::string>())) {
          values.erase(phone);
        }
      }
      // If nothing is left to change, no operation is made, yet the row still counts as updated.
      if (!values.empty()) updateParty(*row.existingId, values);
      ++result.updated;
      return;
    }
    addParty(partyInput(std::move(values), opening, day));
    ++result.added;
  };

  // With 450 rows to write the batches are 0 to 199, 200 to 399 and 400 to 449, and progress
  // reports 200, 400 and 450. An exception leaves the loop at once, so later batches aren't tried
  // and no result is returned.
  for (std::size_t start = 0; start < toWrite.size(); start += kBatchRows) {
    const std::size_t end = std::min(toWrite.size(), start + kBatchRows);
    db_.transaction([&] {
      for (std::size_t i = start; i < end; ++i) {
        products ? writeProduct(*toWrite[i]) : writeParty(*toWrite[i]);
      }
    });
    // Counts the rows in toWrite, so skipped rows are not part of the figure.
    if (progress) progress(static_cast<std::int64_t>(end));
  }
  return result;
}

}  // namespace morvane
