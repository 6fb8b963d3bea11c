/*
 * Carries an import from the sheet as read to the rows that are ready to be saved. takeSheet
 * stores the sheet and matches its headings to fields, choose changes that matching, and recheck
 * turns both into rows_. The lists, counts, row texts and problem sheet are all worked out from
 * rows_ when asked for. takeSheet leaves rows_ empty and choose leaves it as it was, so recheck
 * has to follow either before the results fit the chosen columns.
 */
#include "features/import/import_model.h"

#include <algorithm>
#include <set>

#include "core/money/plain_rupees.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"

namespace morvane {

namespace {

constexpr const char* kDot = " \u00b7 ";

// Callers test a key with this before reading it: operator[] on a const JSON object must not be
// given a missing key, and a null value cannot be read as text or a number.
bool present(const nlohmann::ordered_json& values, const char* key) {
  return values.contains(key) && !values[key].is_null();
}

// The separator depends on the text gathered so far, so empty parts at the start add none, while a
// later empty part does: "a" and "" with "; " give "a; ".
std::string joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += between;
    out += part;
  }
  return out;
}

// These three tests sort the rows for the whole model. A row without problems is new, existing, or
// part of another line; the last kind is neither new nor existing, so ready and counts pass over
// it.
bool good(const ImportRow& row) { return row.problems.empty(); }
bool isNew(const ImportRow& row) { return good(row) && !row.partOfLine && !row.existingId; }
bool isExisting(const ImportRow& row) { return good(row) && !row.partOfLine && row.existingId; }

// Units with at least one decimal: 50 units are "50.0", 25.5 units "25.5".
std::string stockUnits(std::int64_t milli) {
  std::string text = Quantity::format(milli);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::string noteText(const ImportRow& row, ImportNote note, const AppLocalizations& t) {
  switch (note) {
    // The code is read back from the row's values, where fillMissingHsn put it.
    case ImportNote::hsnFilled:
      return t.inHsnFilled(present(row.values, "hsn_sac") ? row.values["hsn_sac"].get<std::string>()
                                                          : std::string());
    case ImportNote::existingStockLeftOut:
      return t.inExistingStock();
    case ImportNote::badImei:
      return t.inBadImei(joined(row.badImeis, ", "));
  }
  return {};
}

}  // namespace

std::string problemText(ImportProblem problem, const AppLocalizations& t) {
  switch (problem) {
    case ImportProblem::noName:
      return t.ipNoName();
    case ImportProblem::nameTwice:
      return t.ipNameTwice();
    case ImportProblem::badNumber:
      return t.ipBadNumber();
    case ImportProblem::badGstin:
      return t.ipBadGstin();
    case ImportProblem::gstinState:
      return t.ipGstinState();
    case ImportProblem::unknownGst:
      return t.ipUnknownGst();
    case ImportProblem::barcodeTwice:
      return t.ipBarcodeTwice();
    case ImportProblem::barcodeTaken:
      return t.ipBarcodeTaken();
    case ImportProblem::badPhone:
      return t.ipBadPhone();
    case ImportProblem::badPincode:
      return t.ipBadPincode();
    case ImportProblem::unknownState:
      return t.ipUnknownState();
    case ImportProblem::badRate:
      return t.ipBadRate();
    case ImportProblem::unitWithoutRate:
      return t.ipUnitWithoutRate();
    case ImportProblem::badExpiry:
      return t.ipBadExpiry();
    case ImportProblem::serialTwice:
      return t.ipSerialTwice();
    case ImportProblem::stockAndSerials:
      return t.ipStockAndSerials();
    case ImportProblem::batchesAndSerials:
      return t.ipBatchesAndSerials();
  }
  return {};
}

ImportModel::ImportModel(ImportKind kind, bool mayPurchase) : kind_(kind) {
  for (const ImportField& field : ImportRules::fields(kind)) {
    // Without the right to purchase, the purchase price is not among the fields. takeSheet keeps
    // only matches found in fields_, so a purchase price column in the sheet then stays unmatched.
    if (field.key == "purchase_price" && !mayPurchase) continue;
    fields_.emplace_back(field.key);
  }
}

// Returns a reference, so the empty list is static and outlives the call when no sheet is held.
const std::vector<ImportRules::Row>& ImportModel::sheet() const {
  static const std::vector<ImportRules::Row> none;
  return sheet_ ? *sheet_ : none;
}

void ImportModel::takeSheet(std::vector<ImportRules::Row> rows, std::string fileName,
                            ImportContext context) {
  sheet_ = std::move(rows);
  fileName_ = std::move(fileName);
  context_ = std::move(context);
  // An error left by an earlier failRead would otherwise still be reported beside the new sheet.
  readError_.reset();
  columns_.clear();
  // An empty sheet has no first row, and front() must not be called on it.
  if (!sheet_->empty()) {
    for (const auto& [column, key] : ImportRules::matchHeaders(sheet_->front(), kind_)) {
      // Headings that match a field this model does not offer are dropped here.
      if (std::find(fields_.begin(), fields_.end(), key) != fields_.end()) columns_[column] = key;
    }
  }
  rows_.clear();
}

// Lets go of the earlier sheet and everything derived from it, so an error and a sheet are not
// held together. context_ stays, but takeSheet replaces it before rows can be checked again.
void ImportModel::failRead(std::string reason) {
  sheet_.reset();
  fileName_.clear();
  columns_.clear();
  rows_.clear();
  readError_ = std::move(reason);
}

// Two reasons have their own text; any other reason reads as a broken file.
std::string ImportModel::readErrorText(const AppLocalizations& t) const {
  if (!readError_) return {};
  if (*readError_ == "xls") return t.importXls();
  if (*readError_ == "empty") return t.importEmpty();
  return t.importBroken();
}

std::vector<std::pair<int, std::string>> ImportModel::choosableColumns() const {
  std::vector<std::pair<int, std::string>> out;
  if (!sheet_ || sheet_->empty()) return out;
  const ImportRules::Row& header = sheet_->front();
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string heading = text::trim(header[i]);
    // Trimming only decides whether the heading is blank; the heading is handed out as it stands
    // in the sheet. The number is its position in the full row, so "Name", "", "Unit" give columns
    // 0 and 2, which choose can use as they are.
    if (!heading.empty()) out.emplace_back(static_cast<int>(i), header[i]);
  }
  return out;
}

// Keeps each field on one column at most. With "name" on column 0, choosing it for column 3 first
// removes the entry of column 0 and then sets column 3, replacing whatever field that column had.
// No field means the column is left out of the import.
void ImportModel::choose(int column, const std::optional<std::string>& field) {
  if (field) {
    for (auto it = columns_.begin(); it != columns_.end();) {
      // erase makes the iterator unusable, so the loop goes on from the one it returns.
      it = it->second == *field ? columns_.erase(it) : std::next(it);
    }
    columns_[column] = *field;
  } else {
    columns_.erase(column);
  }
}

bool ImportModel::hasNameColumn() const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const auto& entry) { return entry.second == "name"; });
}

// The rows are built again from the sheet, so switching this off also removes the codes and notes
// that were filled in before.
void ImportModel::setFillHsn(bool on, const HsnIndex* index, const ShopCodes& shopCodes) {
  fillHsn_ = on;
  recheck(index, shopCodes);
}

void ImportModel::recheck(const HsnIndex* index, const ShopCodes& shopCodes) {
  // Rows can only be checked once some column holds the name; until then the old results are
  // dropped rather than shown for a matching that no longer applies.
  if (!sheet_ || !hasNameColumn()) {
    rows_.clear();
    return;
  }
  rows_ = ImportRules::check(kind_, *sheet_, columns_, context_);
  // Filling comes after the check because it needs the checked values and problems. Without an
  // index the rows simply stay unfilled.
  if (fillHsn_ && index != nullptr) fillMissingHsn(*index, shopCodes);
}

// Gives a code to product rows that have a name but no code, whether new or existing. A code
// already in the row is never replaced, rows with problems and parts of another line are passed
// over, and a name for which the index returns nothing stays without a code.
void ImportModel::fillMissingHsn(const HsnIndex& index, const ShopCodes& shopCodes) {
  if (!products()) return;
  for (ImportRow& row : rows_) {
    if (!good(row) || row.partOfLine || present(row.values, "hsn_sac")) continue;
    if (!present(row.values, "name")) continue;
    const auto found = index.sure(row.values["name"].get<std::string>(), shopCodes);
    if (!found) continue;
    row.values["hsn_sac"] = found->code.hsnSac;
    // The note is added once, so the row's subtitle does not say the same thing twice.
    if (std::find(row.notes.begin(), row.notes.end(), ImportNote::hsnFilled) == row.notes.end()) {
      row.notes.push_back(ImportNote::hsnFilled);
    }
  }
}

// Rows with problems come first, and two passes keep the sheet's order within each group: if only
// row 3 of rows 2, 3 and 4 has a problem, the order is 3, 2, 4. The pointers lead into rows_, so
// they must not be used after recheck, setFillHsn, takeSheet or failRead.
std::vector<const ImportRow*> ImportModel::shownRows() const {
  std::vector<const ImportRow*> out;
  for (const ImportRow& row : rows_) {
    if (!good(row)) out.push_back(&row);
  }
  for (const ImportRow& row : rows_) {
    if (good(row)) out.push_back(&row);
  }
  return out;
}

// Existing rows are included only while updateExisting_ is on. The rows are copies, so they stay
// usable when rows_ is built again.
std::vector<ImportRow> ImportModel::ready() const {
  std::vector<ImportRow> out;
  for (const ImportRow& row : rows_) {
    if (isNew(row) || (updateExisting_ && isExisting(row))) out.push_back(row);
  }
  return out;
}

// Existing rows are counted apart whatever updateExisting_ says. With five new rows, two existing
// and one with a problem this gives 5, 2 and 1, while ready returns seven rows if existing ones
// are updated and five if not.
ImportCounts ImportModel::counts() const {
  ImportCounts out;
  for (const ImportRow& row : rows_) {
    if (!good(row))
      ++out.problems;
    else if (isNew(row))
      ++out.ready;
    else if (isExisting(row))
      ++out.existing;
  }
  return out;
}

bool ImportModel::skipped(const ImportRow& row) const {
  return isExisting(row) && !updateExisting_;
}

// Finds the product settings that are off although new rows bring values for them. Existing rows
// do not ask for a setting, even when they will be updated. The answers come in the order of the
// table below.
std::vector<NeededSwitch> ImportModel::switchesNeeded(const ProductSettings& settings,
                                                      const AppLocalizations& t) const {
  std::vector<NeededSwitch> out;
  if (!products()) return out;
  const auto anyNew = [this](auto test) {
    return std::any_of(rows_.begin(), rows_.end(),
                       [&](const ImportRow& row) { return isNew(row) && test(row.values); });
  };
  const auto isTrue = [](const nlohmann::ordered_json& values, const char* key) {
    // The type is tested before the value is read, since get<bool> throws on anything that is not
    // a boolean; a missing key or a null counts as false.
    return values.contains(key) && values[key].is_boolean() && values[key].get<bool>();
  };
  const std::vector<
      std::tuple<std::function<bool(const nlohmann::ordered_json&)>, std::string, std::string>>
      table = {
          {[](const auto& v) { return present(v, "base_unit"); }, "second_unit",
           t.secondUnitName()},
          {[](const auto& v) { return present(v, "mid_unit"); }, "granular_unit",
           t.granularUnitName()},
          {[&](const auto& v) { return isTrue(v, "track_batches"); }, "batches", t.psBatches()},
          {[&](const auto& v) { return isTrue(v, "track_serials"); }, "serials", t.psSerials()},
      };
  for (const auto& [test, key, label] : table) {
    // The setting is looked at first, so the rows are searched only for settings that are off.
    if (!settings.on(key) && anyNew(test)) out.push_back({key, label});
  }
  return out;
}

// The table is built once but holds member functions instead of texts, so each call takes the
// label from the given texts and follows a change of language. A key without an entry is returned
// as it is.
std::string ImportModel::fieldLabel(const std::string& key, const AppLocalizations& t) const {
  static const std::vector<std::pair<const char*, std::string (AppLocalizations::*)() const>>
      labels = {
          {"name", &AppLocalizations::nameLabel},
          {"unit", &AppLocalizations::unitLabel},
          {"sale_price", &AppLocalizations::ifSalePrice},
          {"with_tax", &AppLocalizations::ifWithTax},
          {"gst", &AppLocalizations::ifGst},
          {"hsn", &AppLocalizations::ifHsn},
          {"barcode", &AppLocalizations::barcodeLabel},
          {"category", &AppLocalizations::categoryLabel},
          {"brand", &AppLocalizations::brand},
          {"mrp", &AppLocalizations::mrpLabel},
          {"purchase_price", &AppLocalizations::ifPurchasePrice},
          {"stock", &AppLocalizations::ifStock},
          {"low_stock", &AppLocalizations::ifLowStock},
          {"description", &AppLocalizations::descLabel},
          {"type", &AppLocalizations::ifType},
          {"phone", &AppLocalizations::ifPhone},
          {"gstin", &AppLocalizations::gstinLabel},
          {"state", &AppLocalizations::ifState},
          {"address", &AppLocalizations::billingAddress},
          {"shipping_address", &AppLocalizations::partyShippingAddress},
          {"gst_address", &AppLocalizations::gstAddress},
          {"pincode", &AppLocalizations::ifPincode},
          {"you_get", &AppLocalizations::youllGet},
          {"you_give", &AppLocalizations::youllGive},
          {"credit_limit", &AppLocalizations::creditLimit},
          {"base_unit", &AppLocalizations::ifBaseUnit},
          {"secondary_unit", &AppLocalizations::ifSecondaryUnit},
          {"secondary_rate", &AppLocalizations::ifSecondaryRate},
          {"granular_unit", &AppLocalizations::ifGranularUnit},
          {"granular_rate", &AppLocalizations::ifGranularRate},
          {"batch", &AppLocalizations::ifBatch},
          {"expiry", &AppLocalizations::expiryLabel},
          {"batch_mrp", &AppLocalizations::ifBatchMrp},
          {"batch_stock", &AppLocalizations::ifBatchStock},
          {"serials", &AppLocalizations::ifSerials},
      };
  for (const auto& [field, text] : labels) {
    if (key == field) return (t.*text)();
  }
  return key;
}

std::string ImportModel::rowTitle(const ImportRow& row, const AppLocalizations& t) const {
  const std::string name =
      present(row.values, "name") ? row.values["name"].get<std::string>() : std::string();
  return t.importRowLine(row.row) + kDot + (name.empty() ? "\u2014" : name);
}

// What is listed depends on the row: one with problems names those and none of its values, a part
// of another line names that line, and any other row shows its main values. The notes come last in
// each case.
std::string ImportModel::rowSubtitle(const ImportRow& row, const AppLocalizations& t) const {
  std::vector<std::string> parts;
  const auto& v = row.values;
  if (row.partOfLine) parts.push_back(t.importPartOf(*row.partOfLine));
  if (!good(row)) {
    for (const ImportProblem problem : row.problems) parts.push_back(problemText(problem, t));
  } else if (!row.partOfLine) {
    if (row.existingId) parts.push_back(t.importAlreadyThere());
    if (products()) {
      // A price of zero is left out, the same as a missing one.
      if (present(v, "sale_price_paise") && v["sale_price_paise"].get<std::int64_t>() != 0) {
        parts.push_back("\u20b9" + plainRupees(v["sale_price_paise"].get<std::int64_t>()));
      }
      if (present(v, "unit")) parts.push_back(v["unit"].get<std::string>());
      if (present(v, "opening_stock_milli")) {
        parts.push_back(t.ifStock() + ": " +
                        stockUnits(v["opening_stock_milli"].get<std::int64_t>()));
      }
    } else {
      if (present(v, "phone")) parts.push_back(v["phone"].get<std::string>());
      if (present(v, "gstin")) parts.push_back(v["gstin"].get<std::string>());
      const std::int64_t opening =
          present(v, "opening_paise") ? v["opening_paise"].get<std::int64_t>() : 0;
      // The sign tells the direction and is not printed: above zero is to be received, below zero
      // to be given. An opening of -800000 paise is shown as the amount of 800000 paise with
      // youllGive, and zero shows nothing.
      if (opening != 0) {
        parts.push_back("\u20b9" + plainRupees(opening < 0 ? -opening : opening) + " " +
                        (opening > 0 ? t.youllGet() : t.youllGive()));
      }
    }
  }
  for (const ImportNote note : row.notes) parts.push_back(noteText(row, note, t));
  return joined(parts, kDot);
}

// Gives back the header and only the rows with problems, each with its original cells and the
// reasons added at the end. The header and the rows are copied, so the sheet that recheck reads is
// not changed.
std::vector<SheetRow> ImportModel::problemsSheet(const AppLocalizations& t) const {
  std::vector<SheetRow> out;
  if (!sheet_ || sheet_->empty()) return out;
  SheetRow header = sheet_->front();
  header.emplace_back("Problem");
  out.push_back(std::move(header));
  // The reader keeps only rows that hold something, so row n is sheet_[n - 1].
  for (const ImportRow& row : rows_) {
    if (good(row)) continue;
    // Row numbers start at 1, so row 2 is at index 1. A number of 0 would turn into a huge index,
    // fail the size test below and give a line holding only the problem text.
    const auto index = static_cast<std::size_t>(row.row - 1);
    SheetRow line = index < sheet_->size() ? (*sheet_)[index] : SheetRow{};
    std::vector<std::string> texts;
    for (const ImportProblem problem : row.problems) texts.push_back(problemText(problem, t));
    // All problems of a row share one cell, so each row gains a single cell however many there
    // are.
    line.push_back(joined(texts, "; "));
    out.push_back(std::move(line));
  }
  return out;
}

std::string ImportModel::sampleName(ImportKind kind) {
  return kind == ImportKind::products ? "products-sample.csv" : "customers-sample.csv";
}

// Cells belong to headings by position, so empty ones must be written out: every row has 13 cells
// for parties and 18 for products. Leaving one out would move the later values under the wrong
// headings.
std::vector<SheetRow> ImportModel::sampleSheet(ImportKind kind) {
  // The two rows show both directions of a balance, 1500 to get and 8000 to give, with the other
  // amount left empty.
  if (kind == ImportKind::parties) {
    return {
        {"Name", "Type", "Mobile", "GSTIN", "State", "Billing address", "Shipping address",
         "GST address", "PIN code", "Category", "You'll get", "You'll give", "Credit limit"},
        {"Sample Customer", "Customer", "9000000001", "", "Maharashtra", "12, Station Road",
         "Godown 3, Industrial Area", "", "400001", "Regular", "1500", "", "10000"},
        {"Sample Supplier", "Supplier", "9000000002", "27ABCDE1234F1Z0", "", "Unit 5, Market Yard",
         "", "Plot 8, Industrial Estate", "", "", "", "8000", ""},
    };
  }
  // The rows show different ways to enter stock: a whole number, a fraction of 40.5, a pack with
  // 10 pieces as its secondary unit, one product with two batches, and a phone with two serial
  // numbers in one cell. The second batch row repeats the name and fills only the batch cells;
  // batch and serial rows leave "Stock now" empty.
  return {
      {"Name", "Unit", "Sale price", "With tax", "GST %", "HSN", "Barcode", "Category", "MRP",
       "Purchase price", "Stock now", "Running Low", "Secondary unit", "Secondary in one base",
       "Batch no.", "Expiry", "Batch stock", "Serial / IMEI"},
      {"Iodised Salt 1kg", "pcs", "25", "Yes", "5", "2501", "2000000000015", "Grocery", "27", "21",
       "60", "12", "", "", "", "", "", ""},
      {"Brown Rice", "kg", "90", "Yes", "5", "1006", "", "Grocery", "", "72", "40.5", "", "", "",
       "", "", "", ""},
      {"Notebook (pack of 10)", "pack", "250", "Yes", "12", "4820", "", "Stationery", "", "200",
       "8", "2", "pcs", "10", "", "", "", ""},
      {"Pain Relief Tablets", "strip", "40", "Yes", "12", "3004", "", "Medicine", "45", "28", "",
       "", "", "", "B501", "04/27", "30", ""},
      {"Pain Relief Tablets", "", "", "", "", "", "", "", "", "", "", "", "", "", "B502", "08/27",
       "15", ""},
      {"Mobile Phone M2", "pcs", "12000", "Yes", "18", "8517", "", "Mobiles", "", "10000", "", "",
       "", "", "", "", "", "990000000000010, 990000000000028"},
  };
}

}  // namespace morvane
