// The row checks of the spreadsheet import. One Checker lives for one call: it remembers
// the names, barcodes and serial numbers met so far and the first row of every product
// name, so that later rows can be judged against earlier ones. Cells that a parser cannot
// read, and numbers too large to convert, become problems on their row; nothing escapes.
#include "domain/import/import_rules.h"

#include "core/errors/morvane_error.h"
#include "domain/common/phone_key.h"
#include "domain/import/import_format_error.h"
#include "domain/import/import_text.h"
#include "domain/products/variants.h"
#include "domain/serials/serials.h"
#include "domain/tax/gstin.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"

#include <algorithm>
#include <set>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using Text = std::optional<std::string>;

// Turns the data rows of a sheet into import rows with payload values, problems and notes. For
// each row the cells are gathered by field key into a RowCheck, which partyRow or productRow then
// reads to fill the payload. A product row that only adds a batch or serial numbers goes through
// extraRow, which writes into the result of the earlier row. Results therefore stay changeable
// until the last row is read, and only then are the stock figures of products compared with their
// batches and serial numbers.
constexpr std::int64_t kMaxCreditLimitPaise = 10'000'000'000;  // Rs 10 crore
// Counted in code points, not in bytes; takeSerials decodes the text before it measures it.
constexpr std::size_t kMaxSerialLength = 40;

template <typename T>
Json orNull(const std::optional<T>& value) {
  // Keeps the key in the payload with a null value, which differs from leaving the key out.
  return value ? Json(*value) : Json(nullptr);
}

template <typename T>
void addOnce(std::vector<T>& list, T item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::string lower(std::string_view text) { return text::lowerUnicode(text); }

// One data row while it is checked: its cells by field key and the row being built.
struct RowCheck {
  std::map<std::string, std::string> cells;
  ImportRow out;
  // Collected apart from out, because takeSerials gets its target list as an argument; checkRow
  // moves this one into out at the end.
  std::vector<std::string> badImeis;

  // The cell of a mapped field (possibly empty), or empty text for an unmapped one.
  std::string cell(const std::string& key) const {
    const auto it = cells.find(key);
    return it == cells.end() ? std::string() : it->second;
  }
  // The cell when it is not empty.
  Text textOf(const std::string& key) const {
    std::string value = cell(key);
    return value.empty() ? Text() : Text(std::move(value));
  }
  // Unit names are compared and stored in lower case, so "PCS" and "pcs" are one unit.
  Text lowerTextOf(const std::string& key) const {
    const Text value = textOf(key);
    return value ? Text(lower(*value)) : Text();
  }

  void problem(ImportProblem p, const std::string& field) {
    addOnce(out.problems, p);
    out.badFields.insert(field);
  }

  // A parser applied to the field's cell; a format error becomes badNumber on the field.
  template <typename T>
  std::optional<T> read(std::optional<T> (*parser)(std::string_view), const std::string& key) {
    // Only the format error is caught. The caller gets no value both for an unreadable cell and
    // when the parser itself gives none; the recorded problem tells the two apart.
    try {
      return parser(cell(key));
    } catch (const ImportFormatError&) {
      problem(ImportProblem::badNumber, key);
      return std::nullopt;
    }
  }

  // quantity * size / 1000, halves away from zero; too large a result is a bad number.
  std::optional<std::int64_t> inStockUnits(std::int64_t quantity, std::int64_t sizeMilli,
                                           const std::string& key) {
    // The product can exceed 64 bits for figures that were each readable, so the overflow is
    // charged to the cell named by key.
    try {
      return mulDivRoundAway(quantity, sizeMilli, 1000);
    } catch (const IntegerOverflow&) {
      problem(ImportProblem::badNumber, key);
      return std::nullopt;
    }
  }
};

class Checker {
 public:
  Checker(ImportKind kind, const ImportRules::ColumnMap& columns, const ImportContext& context)
      : kind_(kind), columns_(columns), context_(context) {}

  std::vector<ImportRow> run(const std::vector<ImportRules::Row>& rows) {
    // Index 0 is the heading row, so rows[1] is checked as sheet row 2. A sheet with no data rows
    // gives an empty result.
    for (std::size_t i = 1; i < rows.size(); ++i) checkRow(rows[i], static_cast<int>(i) + 1);
    if (kind_ == ImportKind::products) checkStockOfProducts();
    // Moves the results out, so run can be used only once on a Checker.
    return std::move(results_);
  }

 private:
  void checkRow(const ImportRules::Row& cells, int number) {
    RowCheck r;
    r.out.row = number;
    for (const auto& [index, key] : columns_) {
      const auto at = static_cast<std::size_t>(index);
      // A row may be shorter than the heading row; its missing cells count as empty.
      r.cells[key] = index >= 0 && at < cells.size() ? text::trim(cells[at]) : std::string();
    }

    std::string name = importtext::collapseWhiteSpace(r.cell("name"));
    Text parent;
    Text size;
    Text colour;
    bool variant = false;
    if (kind_ == ImportKind::products) {
      parent = importtext::collapseWhiteSpace(r.cell("variant_of"));
      size = r.textOf("size");
      colour = r.textOf("colour");
      // A row is a variant only with a parent, a size or colour, and a name that differs from the
      // parent's. A product that names itself as parent is treated as a plain product.
      variant = !parent->empty() && (size || colour) && lower(*parent) != lower(name);
      // The name must be completed before the lookup below, so that a second row with the same
      // parent, size and colour finds the first one even when both leave the name cell empty.
      if (variant && name.empty()) name = Variants::name(*parent, size, colour);
      const auto first = firstRowByName_.find(lower(name));
      // A repeated name with a batch or serial number is an addition to the first row and returns
      // before the duplicate check. A repeated name without either goes on and becomes nameTwice.
      if (first != firstRowByName_.end() &&
          (!r.cell("batch").empty() || !r.cell("serials").empty())) {
        results_.push_back(extraRow(r, first->second));
        return;
      }
    }

    const std::string key = lower(name);
    if (name.empty()) {
      r.problem(ImportProblem::noName, "name");
    } else if (!seenNames_.insert(key).second) {
      r.problem(ImportProblem::nameTwice, "name");
    }
    r.out.values["name"] = name;
    r.out.existingId = lookup(context_.byName, key);

    if (kind_ == ImportKind::parties) {
      partyRow(r);
    } else {
      productRow(r, variant ? parent : Text(), size, colour);
    }

    if (kind_ == ImportKind::products && !name.empty()) {
      // The size is the index this row will get from the push_back below, so nothing may be pushed
      // in between. emplace keeps the first entry when a name comes again.
      firstRowByName_.emplace(key, results_.size());
    }
    if (!r.badImeis.empty()) {
      addOnce(r.out.notes, ImportNote::badImei);
      r.out.badImeis = std::move(r.badImeis);
    }
    if (r.out.existingId &&
        (r.out.values.contains("opening_batches") || r.out.values.contains("opening_serials"))) {
      addOnce(r.out.notes, ImportNote::existingStockLeftOut);
    }
    results_.push_back(std::move(r.out));
  }

  template <typename K>
  static Text lookup(const std::map<K, std::string>& map, const K& key) {
    const auto it = map.find(key);
    return it == map.end() ? Text() : Text(it->second);
  }

  void partyRow(RowCheck& r) {
    Json& values = r.out.values;
    const std::string type = lower(r.cell("type"));
    // Only the beginning has to match, so "Suppliers" counts as a supplier. Any other text, and an
    // empty cell, makes the party a customer.
    const auto startsWith = [&](std::string_view word) { return type.starts_with(word); };
    if (startsWith("supplier") || startsWith("vendor") || startsWith("seller") ||
        startsWith("सप्लायर") || startsWith("विक्रेता")) {
      values["type"] = "supplier";
    } else if (startsWith("both") || startsWith("दोनों")) {
      values["type"] = "both";
    } else {
      values["type"] = "customer";
    }

    if (const Text typed = r.textOf("phone")) {
      const Text number = ImportRules::phone(*typed);
      if (!number) {
        r.problem(ImportProblem::badPhone, "phone");
      } else {
        values["phone"] = *number;
        // The name has priority; the phone finds an existing party only when the name found none.
        if (!r.out.existingId) r.out.existingId = lookup(context_.byCode, phoneKey(*number));
      }
    }

    Text gstin;
    if (const Text typed = r.textOf("gstin")) {
      std::u32string kept;
      // Upper-cases the number and drops white space inside it too, so that a number typed in
      // groups is checked as one.
      for (const char32_t c : text::decodeUtf8(text::upperUnicode(*typed))) {
        if (!text::isWhiteSpace(c)) kept.push_back(c);
      }
      gstin = text::encodeUtf8(kept);
    }
    Text stateCode;
    if (!r.cell("state").empty()) {
      stateCode = ImportRules::stateCode(r.cell("state"));
      if (!stateCode) r.problem(ImportProblem::unknownState, "state");
    }
    // A typed state is compared with the one in the number, and an empty state is filled from it.
    // After an unknown state the code is filled as well, but the unknownState problem stays on the
    // row.
    if (gstin) {
      if (!Gstin::isValid(*gstin)) {
        r.problem(ImportProblem::badGstin, "gstin");
      } else if (!stateCode) {
        stateCode = Gstin::stateOf(*gstin);
      } else if (*stateCode != Gstin::stateOf(*gstin)) {
        r.problem(ImportProblem::gstinState, "gstin");
      }
    }
    values["gstin"] = orNull(gstin);
    values["state_code"] = orNull(stateCode);

    values["address"] = orNull(r.textOf("address"));
    if (const Text shipping = r.textOf("shipping_address")) values["shipping_address"] = *shipping;
    if (const Text gstAddress = r.textOf("gst_address")) values["gst_address"] = *gstAddress;

    if (const Text typed = r.textOf("pincode")) {
      std::string pin;
      for (const char32_t c : text::decodeUtf8(*typed)) {
        if (!text::isWhiteSpace(c)) pin += text::encodeUtf8(std::u32string(1, c));
      }
      // Accepts six ASCII digits that do not begin with zero, so "560 001" is stored as "560001"
      // and "056001" is refused.
      if (pin.size() == 6 && text::allAsciiDigits(pin) && pin[0] != '0') {
        values["pincode"] = pin;
      } else {
        r.problem(ImportProblem::badPincode, "pincode");
      }
    }

    values["category"] = orNull(r.textOf("category"));

    // Both balances become one signed figure, positive when you_get is larger: 50000 and 20000
    // paise give 30000. A side without a readable figure counts as 0.
    const std::int64_t youGet = r.read(&ImportRules::paise, "you_get").value_or(0);
    const std::int64_t youGive = r.read(&ImportRules::paise, "you_give").value_or(0);
    values["opening_paise"] = youGet - youGive;  // each side is below 10^13 paise

    if (const auto limit = r.read(&ImportRules::paise, "credit_limit")) {
      // Zero and the limit itself are accepted. Without a readable figure the key is left out of
      // the payload altogether.
      if (*limit < 0 || *limit > kMaxCreditLimitPaise) {
        r.problem(ImportProblem::badNumber, "credit_limit");
      } else {
        values["credit_limit_paise"] = *limit;
      }
    }
  }

  void productRow(RowCheck& r, const Text& parent, const Text& size, const Text& colour) {
    Json& values = r.out.values;
    values["unit"] = r.lowerTextOf("unit").value_or("pcs");
    std::int64_t salePrice = r.read(&ImportRules::paise, "sale_price").value_or(0);
    if (salePrice < 0) {
      // A product sells for nothing at the least: below that no bill line can be made of it.
      r.problem(ImportProblem::badNumber, "sale_price");
      salePrice = 0;
    }
    values["sale_price_paise"] = salePrice;
    values["price_includes_tax"] = r.read(&ImportRules::yesNo, "with_tax").value_or(true);
    // With no rate given, the tax_rate_id key is absent; with a rate the business does not have,
    // it is null and the row has a problem.
    if (const auto rate = r.read(&ImportRules::gstBp, "gst")) {
      const Text id = lookup(context_.taxRateIds, *rate);
      if (!id) r.problem(ImportProblem::unknownGst, "gst");
      values["tax_rate_id"] = orNull(id);
    }
    values["hsn_sac"] = orNull(r.textOf("hsn"));

    const Text barcode = r.textOf("barcode");
    if (barcode) {
      // A barcode repeated in the sheet is reported before its owner is looked up, so the later
      // row cannot take over that product.
      if (!seenBarcodes_.insert(*barcode).second) {
        r.problem(ImportProblem::barcodeTwice, "barcode");
      } else if (const Text owner = lookup(context_.byCode, *barcode);
                 owner && owner != r.out.existingId) {
        // If the name found no product, the barcode decides which one is updated. If the name
        // found a different product, the two disagree and the row is stopped.
        if (!r.out.existingId) {
          r.out.existingId = owner;
        } else {
          r.problem(ImportProblem::barcodeTaken, "barcode");
        }
      }
    }
    values["barcode"] = orNull(barcode);
    values["category"] = orNull(r.textOf("category"));
    values["brand"] = orNull(r.textOf("brand"));
    values["mrp_paise"] = orNull(r.read(&ImportRules::paise, "mrp"));
    // Without this right the cell is not even parsed, so an unreadable purchase price does not
    // stop the row.
    if (context_.canSetCost) {
      values["purchase_price_paise"] = orNull(r.read(&ImportRules::paise, "purchase_price"));
    }
    values["opening_stock_milli"] = orNull(r.read(&ImportRules::milli, "stock"));
    values["low_stock_milli"] = orNull(r.read(&ImportRules::milli, "low_stock"));
    values["description"] = orNull(r.textOf("description"));
    if (parent) {
      values["_variant_of"] = *parent;
      values["variant_1"] = orNull(size);
      values["variant_2"] = orNull(colour);
    }

    // Must follow the two stock values above, which it converts in place, and come before the
    // batch, whose quantity needs the returned size.
    const std::int64_t sizeMilli = unitLadder(r);
    openingBatch(r, sizeMilli);
    const std::vector<std::string> serials = Serials::parse(r.cell("serials"));
    if (!serials.empty()) takeSerials(r, serials, values, r.badImeis);
  }

  // Sets the units of a product row and converts its stock figures from the base unit to
  // the stock unit; gives the size of one base unit in thousandths of the stock unit.
  std::int64_t unitLadder(RowCheck& r) {
    Json& values = r.out.values;
    const std::string base =
        r.lowerTextOf("base_unit").value_or(r.lowerTextOf("unit").value_or("pcs"));
    const Text secondary = r.lowerTextOf("secondary_unit");
    const Text granular = r.lowerTextOf("granular_unit");
    // In thousandths, so 1000 means that base unit and stock unit are the same. It stays so when a
    // rate is missing or refused.
    std::int64_t size = 1000;
    if (secondary) {
      const auto rate = r.read(&ImportRules::milli, "secondary_rate");
      if (!rate) {
        r.problem(ImportProblem::unitWithoutRate, "secondary_rate");
      } else if (*rate <= 1000) {
        // One base unit must hold more than one secondary unit; a rate of 1000, meaning one to
        // one, is refused as well.
        r.problem(ImportProblem::badRate, "secondary_rate");
      } else if (!granular) {
        size = *rate;
        values["unit"] = *secondary;
        values["base_unit"] = base;
        values["base_size_milli"] = size;
      } else {
        const auto granularRate = r.read(&ImportRules::milli, "granular_rate");
        if (!granularRate) {
          r.problem(ImportProblem::unitWithoutRate, "granular_rate");
        } else if (*granularRate <= 1000) {
          // Example: 10 secondary units in a base unit and 15 granular ones in a secondary give
          // 10000 * 15000 / 1000 = 150000. An opening stock of 2000 then becomes 2000 * 150000 /
          // 1000 = 300000, or 300 granular units.
          r.problem(ImportProblem::badRate, "granular_rate");
        } else if (const auto ladder = r.inStockUnits(*rate, *granularRate, "granular_rate")) {
          size = *ladder;
          values["unit"] = *granular;
          values["base_unit"] = base;
          values["base_size_milli"] = size;
          values["mid_unit"] = *secondary;
          values["mid_size_milli"] = *granularRate;
        }
      }
    }
    // No ladder was stored, so the base unit is also the stock unit; a filled base_unit cell
    // outranks the unit cell.
    if (!values.contains("base_unit")) values["unit"] = base;
    for (const auto& [key, field] :
         {std::pair{"opening_stock_milli", "stock"}, std::pair{"low_stock_milli", "low_stock"}}) {
      if (values[key].is_null()) continue;
      values[key] = orNull(r.inStockUnits(values[key].get<std::int64_t>(), size, field));
    }
    return size;
  }

  void openingBatch(RowCheck& r, std::int64_t sizeMilli) {
    Json& values = r.out.values;
    const Text batchText = r.textOf("batch");
    if (batchText && !Serials::parse(r.cell("serials")).empty()) {
      r.problem(ImportProblem::batchesAndSerials, "serials");
    }
    if (!batchText) return;
    const auto batch = buildBatch(r, *batchText, sizeMilli);
    if (!batch) return;
    values["track_batches"] = true;
    values["opening_batches"] = Json::array({*batch});
    // The batches carry the quantity themselves, so a stock figure beside them is a contradiction.
    if (!values["opening_stock_milli"].is_null()) {
      r.problem(ImportProblem::stockAndSerials, "stock");
    }
  }

  // The batch map of a row's batch cells, or none when its expiry is not a date.
  static std::optional<Json> buildBatch(RowCheck& r, const std::string& number,
                                        std::int64_t sizeMilli) {
    Text expiryOn;
    // Not done through read, because a bad date has its own problem and drops the whole batch,
    // while a bad quantity or price is reported and the batch is still built.
    try {
      expiryOn = ImportRules::expiry(r.cell("expiry"));
    } catch (const ImportFormatError&) {
      r.problem(ImportProblem::badExpiry, "expiry");
      return std::nullopt;
    }
    std::optional<std::int64_t> qty = r.read(&ImportRules::milli, "batch_stock");
    // Typed in base units like the stock cell: with a size of 10000, a quantity of 3000 becomes
    // 30000.
    if (qty) qty = r.inStockUnits(*qty, sizeMilli, "batch_stock");
    const auto mrp = r.read(&ImportRules::paise, "batch_mrp");
    Json batch = Json::object();
    batch["number"] = number;
    if (expiryOn) batch["expiry_on"] = *expiryOn;
    if (mrp) batch["mrp_paise"] = *mrp;
    batch["qty_milli"] = qty.value_or(0);
    return batch;
  }

  // Remembers a row's serial numbers and adds them to the given product values; a number
  // met before, or one too long to store, stops the row.
  void takeSerials(RowCheck& r, const std::vector<std::string>& serials, Json& values,
                   std::vector<std::string>& badImeis) {
    for (const std::string& serial : serials) {
      // Numbers are remembered across all products of the sheet. Adding them one by one also
      // catches a number that occurs twice in the same list.
      if (seenSerials_.count(serial) > 0 || text::decodeUtf8(serial).size() > kMaxSerialLength) {
        r.problem(ImportProblem::serialTwice, "serials");
      } else {
        seenSerials_.insert(serial);
      }
    }
    values["track_serials"] = true;
    // Fetched after track_serials is set, because adding a key to an ordered_json can move its
    // other values and break a reference to them.
    Json& list = values["opening_serials"];
    if (list.is_null()) list = Json::array();
    for (const std::string& serial : serials) {
      list.push_back(serial);
      if (Serials::badImei(serial)) badImeis.push_back(serial);
    }
  }

  ImportRow extraRow(RowCheck& r, std::size_t firstIndex) {
    // References into results_ stay valid here because the extra row is pushed only after this
    // method returns.
    const Json& firstValues = results_[firstIndex].values;
    // The first row's ladder applies; unit cells of the extra row are not read.
    const std::int64_t sizeMilli = firstValues.value("base_size_milli", std::int64_t{1000});
    const bool firstSerials = firstValues.contains("track_serials");
    const bool firstBatches = firstValues.contains("track_batches");
    const Text batchText = r.textOf("batch");
    const std::vector<std::string> serials = Serials::parse(r.cell("serials"));
    // A product has either batches or serial numbers, judged over the first row and the extra rows
    // already added to it.
    if (batchText && (!serials.empty() || firstSerials)) {
      r.problem(ImportProblem::batchesAndSerials, "batch");
    }
    if (!serials.empty() && firstBatches) r.problem(ImportProblem::batchesAndSerials, "serials");

    // A row already in conflict adds nothing to the first row.
    if (r.out.problems.empty() && batchText) {
      if (const auto batch = buildBatch(r, *batchText, sizeMilli)) {
        Json& values = results_[firstIndex].values;
        values["track_batches"] = true;
        Json& list = values["opening_batches"];
        if (list.is_null()) list = Json::array();
        list.push_back(*batch);
      }
    }
    ImportRow& first = results_[firstIndex];
    if (r.out.problems.empty() && !serials.empty()) {
      std::vector<std::string> badImeis;
      takeSerials(r, serials, first.values, badImeis);
      if (!badImeis.empty()) {
        first.badImeis.insert(first.badImeis.end(), badImeis.begin(), badImeis.end());
        addOnce(first.notes, ImportNote::badImei);
      }
    }
    // The first row is stopped too, since importing it without this addition would leave the
    // product incomplete.
    for (const ImportProblem p : r.out.problems) addOnce(first.problems, p);
    if (first.existingId) addOnce(first.notes, ImportNote::existingStockLeftOut);

    // The extra row keeps only its name for display, while its batch or serial numbers now belong
    // to the first row.
    r.out.values = Json::object();
    r.out.values["name"] = first.values["name"];
    r.out.existingId = first.existingId;
    r.out.partOfLine = first.row;
    return std::move(r.out);
  }

  // Once every row is in, each product's stock figure is judged against all of its
  // batches and serial numbers, so that extra rows count too: with batches the stock
  // comes from them, with serial numbers it must equal their number.
  void checkStockOfProducts() {
    for (const auto& [name, index] : firstRowByName_) {
      ImportRow& row = results_[index];
      const Json& stock = row.values["opening_stock_milli"];
      // Without a stock figure there is nothing to contradict the batches or serial numbers.
      if (stock.is_null()) continue;
      const bool batchesAndStock = row.values.contains("track_batches");
      // Stock is in thousandths, so three serial numbers require exactly 3000.
      const bool serialsDiffer =
          row.values.contains("opening_serials") &&
          stock.get<std::int64_t>() !=
              static_cast<std::int64_t>(row.values["opening_serials"].size()) * 1000;
      if (batchesAndStock || serialsDiffer) {
        addOnce(row.problems, ImportProblem::stockAndSerials);
        row.badFields.insert("stock");
      }
    }
  }

  ImportKind kind_;
  const ImportRules::ColumnMap& columns_;
  const ImportContext& context_;
  std::vector<ImportRow> results_;
  std::set<std::string> seenNames_;
  std::set<std::string> seenBarcodes_;
  std::set<std::string> seenSerials_;
  // Indexes instead of pointers, because results_ may move its rows as it grows.
  std::map<std::string, std::size_t> firstRowByName_;  // index into results_
};

}  // namespace

std::vector<ImportRow> ImportRules::check(ImportKind kind, const std::vector<Row>& rows,
                                          const ColumnMap& columns, const ImportContext& context) {
  // A new Checker for each call keeps names and numbers of one sheet from counting as duplicates
  // in the next. It holds columns and context by reference, which outlive it here.
  return Checker(kind, columns, context).run(rows);
}

}  // namespace morvane
