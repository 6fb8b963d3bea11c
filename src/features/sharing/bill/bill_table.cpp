// The item table of a printed bill: which columns print, which move under the item name on
// a narrow page, the text of every cell, the lines under a line and the total row.
#include <algorithm>

#include "core/money/int_math.h"
#include "domain/printing/table_columns.h"
#include "domain/serials/serials.h"
#include "domain/service/warranty.h"
#include "domain/tax/tax_groups.h"
#include "domain/units/quantity.h"
#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/bill/bill_line_details.h"

namespace morvane {

namespace {

// a * b / c, rounded half away from zero; c > 0.
std::int64_t mulDivRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
  // The product is formed in ExactInt and narrowed to 64 bits only after the division. Integer
  // division cuts toward zero, so a negative product is negated, rounded and negated back: -5 * 1
  // / 2 gives -((5 + 1) / 2) = -3, the mirror of 3 for +5.
  const ExactInt product = static_cast<ExactInt>(a) * b;
  const ExactInt half = c / 2;
  const ExactInt rounded = product >= 0 ? (product + half) / c : -((-product + half) / c);
  return static_cast<std::int64_t>(rounded);
}

// A missing key and a key not in the map both give an empty string, which cell() passes on as
// nothing to print.
template <typename Map>
std::string lookup(const Map& map, const std::optional<std::string>& key) {
  if (!key) return {};
  const auto found = map.find(*key);
  return found == map.end() ? std::string() : found->second;
}

// "03/26" for 2026-03-31.
std::string monthYear(const std::optional<std::string>& ymd) {
  if (!ymd || ymd->size() < 7) return {};
  return ymd->substr(5, 2) + "/" + ymd->substr(2, 2);
}

bool inList(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

// Built on first use and kept, as are columns(), fieldNames(), goods() and printColumns(). Shop
// settings that throw while being read are replaced by default settings, so the later steps always
// have a product setup to work from.
const ProductSettings& BillFacts::product() const {
  if (!product_) {
    const BusinessData& shop = detail_.shop;
    try {
      ProductSettings::More more;
      more.batchWarningDays = shop.batchWarningDays;
      more.conversions = shop.unitConversions;
      more.units = shop.customUnits;
      product_ = ProductSettings::fromJson(shop.itemCustomFields, shop.itemSettings, more);
    } catch (const std::exception&) {
      product_ = ProductSettings();
    }
  }
  return *product_;
}

const std::vector<TableColumn>& BillFacts::columns() const {
  if (!columns_) {
    try {
      columns_ = setup_.tableColumns(product());
    } catch (const std::exception&) {
      // The fallback drops the saved print setup but keeps the same product settings, so the
      // default columns still follow what the shop records.
      columns_ = PrintSetup().tableColumns(product());
    }
  }
  return *columns_;
}

const std::vector<std::optional<std::string>>& BillFacts::fieldNames() const {
  if (!fieldNames_) {
    try {
      fieldNames_ = TableColumns::fieldNamesOf(detail_.shop.itemCustomFields);
    } catch (const std::exception&) {
      fieldNames_ = std::vector<std::optional<std::string>>();
    }
  }
  return *fieldNames_;
}

// The lines without those whose details mark them as a charge. Only a stored true removes a line;
// a missing flag or one of another type compares unequal to true and leaves it in. Serial numbers
// and the sums in columnTotal() run over this list.
const std::vector<InvoiceLine>& BillFacts::goods() const {
  if (!goods_) {
    goods_.emplace();
    for (const InvoiceLine& line : detail_.lines) {
      if (BillLineDetails(line).flag("charge") != true) goods_->push_back(line);
    }
  }
  return *goods_;
}

bool BillFacts::columnOn(const std::string& key) const {
  return std::any_of(columns().begin(), columns().end(), [&](const TableColumn& column) {
    return column.key == key && TableColumns::shows(column, gstShop());
  });
}

// Relies on cell() giving an empty string for nothing to print, and stops at the first goods line
// that has text. With no goods lines the answer is false.
bool BillFacts::hasAny(const std::string& key) const {
  const auto& lines = goods();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!cell(key, lines[i], i).empty()) return true;
  }
  return false;
}

// Filters columns() in its own order: the column must be shown for this kind of shop, be recorded
// by the product settings, pass the empty-column rule, and have a name if it is a custom field.
// Tax pair columns need a GST shop.
const std::vector<TableColumn>& BillFacts::printColumns() const {
  if (printColumns_) return *printColumns_;
  const bool gst = gstShop();
  const bool saved = setup_.columns.has_value();
  const std::vector<std::string> always = {"name", "qty", "price", "amount"};
  const std::vector<std::string> alwaysGst = {"hsn", "qty", "unit", "gst_pct", "gst_amt"};
  printColumns_.emplace();
  for (const TableColumn& column : columns()) {
    const std::string& key = column.key;
    if (!TableColumns::shows(column, gst)) continue;
    if (!TableColumns::recorded(key, product())) continue;
    // Without saved columns, one that is not on the fixed lists prints only when some goods line
    // fills it, so a bill with no batch on any line has no batch column. Once the shop has saved
    // its columns, an empty one still prints.
    if (!saved && !inList(always, key) && !(gst && inList(alwaysGst, key)) && !hasAny(key))
      continue;
    if (TableColumns::isTaxPair(key) && !gst) continue;
    if (const auto slot = TableColumns::fieldSlot(key)) {
      const auto& names = fieldNames();
      // Slots count from 1 and the names from 0, so slot 1 reads names[0]. A slot past the end, or
      // one whose name is unset, has no heading to print and is skipped.
      const std::size_t at = static_cast<std::size_t>(*slot - 1);
      if (at >= names.size() || !names[at]) continue;
    }
    printColumns_->push_back(column);
  }
  return *printColumns_;
}

// Splits printColumns() into table columns and those printed under the item. Descriptions and
// serials always go under, HSN when hsnBelow asks for it; then further detail columns move until
// maxColumns is met.
TableLayout BillFacts::tableLayout(bool hsnBelow, std::size_t maxColumns) const {
  std::vector<TableColumn> main = printColumns();
  std::vector<std::string> moved;
  const auto move = [&](std::size_t at) {
    moved.push_back(main[at].key);
    main.erase(main.begin() + static_cast<std::ptrdiff_t>(at));
  };
  // Both passes walk from the back, because erasing an entry shifts only the ones after it, which
  // have been visited already.
  for (std::size_t i = main.size(); i-- > 0;) {
    const std::string& key = main[i].key;
    if (key == "description" || key == "serials" || (hsnBelow && key == "hsn")) move(i);
  }
  const auto& details = TableColumns::details();
  for (std::size_t i = main.size(); i-- > 0;) {
    // Columns leave from the right and only while the table is too wide: with 9 columns and a
    // limit of 7, the two rightmost detail columns move. HSN stays for a GST shop, and the table
    // can remain over the limit when no movable column is left.
    if (main.size() <= maxColumns) break;
    const std::string& key = main[i].key;
    if (inList(details, key) && !(key == "hsn" && gstShop())) move(i);
  }
  TableLayout layout;
  layout.main = std::move(main);
  // The moved keys were collected back to front, so they are read again through columns() to print
  // in the configured order.
  for (const TableColumn& column : columns()) {
    if (inList(moved, column.key)) layout.moved.push_back(column);
  }
  return layout;
}

std::string BillFacts::heading(const TableColumn& column) const {
  if (column.label) return *column.label;
  return TableColumns::printedHeading(column.key, fieldNames());
}

std::optional<std::int64_t> BillFacts::shownPer(const InvoiceLine& line) const {
  return BillLineDetails(line).integer("shown_per");
}

std::optional<std::int64_t> BillFacts::lineMrp(const InvoiceLine& line) const {
  return BillLineDetails(line).integer("mrp_paise");
}

// Text that is not a JSON array gives an empty list, and entries that are not strings are skipped,
// so the remaining serials still print.
std::vector<std::string> BillFacts::serials(const InvoiceLine& line) const {
  std::vector<std::string> out;
  if (!line.serials) return out;
  const nlohmann::json list = nlohmann::json::parse(*line.serials, nullptr, false);
  if (!list.is_array()) return out;
  for (const auto& entry : list) {
    if (entry.is_string()) out.push_back(entry.get<std::string>());
  }
  return out;
}

// The quantity as the customer was shown it. With shown_per 12 and a shown_unit, 2000 thousandths
// become 24000, that is 24 of the shown unit. Both keys must be present; with one alone the billed
// quantity and unit are used.
std::pair<std::int64_t, std::string> BillFacts::sold(const InvoiceLine& line) const {
  const BillLineDetails extra(line);
  const auto per = extra.integer("shown_per");
  const auto unit = extra.text("shown_unit");
  if (per && unit) return {IntMath::mul(line.qtyMilli, *per), *unit};
  return {line.qtyMilli, line.unit};
}

std::string BillFacts::qty(const InvoiceLine& line) const {
  const auto [quantity, unit] = sold(line);
  return Quantity::format(quantity) + " " + unit;
}

// The text of one column for one line, where an empty string means nothing to print; hasAny() and
// extrasFor() depend on that. The index counts from 0 and matters only for sno. An unknown key
// gives an empty string.
std::string BillFacts::cell(const std::string& key, const InvoiceLine& line,
                            std::size_t index) const {
  const BillLineDetails extra(line);
  const auto text = [&](const char* name) { return extra.text(name).value_or(""); };
  const auto plain = [&](std::int64_t paise) { return money_.plain(paise); };
  if (key == "sno") return std::to_string(index + 1);
  if (key == "name") return line.name;
  if (key == "code") return lookup(detail_.barcodes, line.itemId);
  if (key == "hsn") return line.hsnSac.value_or("");
  if (key == "batch") return text("batch");
  if (key == "expiry") return monthYear(extra.text("expiry_on"));
  if (key == "mfg") return monthYear(extra.text("mfg_on"));
  if (key == "mrp") {
    const auto mrp = extra.integer("mrp_paise");
    return mrp ? plain(*mrp) : std::string();
  }
  if (key == "model_no") {
    const auto own = extra.text("model_no");
    // A model number stored on the line wins over the item's current one, even when the stored
    // text is empty.
    return own ? *own : lookup(detail_.modelNumbers, line.itemId);
  }
  if (key == "brand") return lookup(detail_.brands, line.itemId);
  if (key == "description") return text("description");
  if (key == "serials") {
    const auto list = serials(line);
    // The free serial_text is used only when the list has no serials, so the two are never joined.
    if (list.empty()) return text("serial_text");
    std::string joined;
    for (const std::string& serial : list) joined += (joined.empty() ? "" : ", ") + serial;
    return joined;
  }
  if (key == "source_no") return detail_.sourceNumber.value_or("");
  if (key == "qty") return Quantity::format(sold(line).first);
  if (key == "unit") return sold(line).second;
  if (key == "price") {
    std::string out = plain(line.unitPricePaise);
    // The quantity may be given in the shown unit while this price remains per billed unit, so the
    // billed unit is written after it.
    if (extra.integer("shown_per")) out += " /" + line.unit;
    return out;
  }
  if (key == "discount") return line.discountPaise > 0 ? plain(line.discountPaise) : std::string();
  if (key == "discount_pct") {
    // The quantity is in thousandths, hence the division by 1000. For 2000 at 5000 paise the gross
    // is 10000; a discount of 1250 gives 1250 * 100000 / 10000 = 12500 thousandths of a percent,
    // which is 12.5%. The test for gross must come before that second division.
    const std::int64_t gross = mulDivRounded(line.qtyMilli, line.unitPricePaise, 1000);
    if (line.discountPaise <= 0 || gross <= 0) return {};
    return TaxGroups::percent(mulDivRounded(line.discountPaise, 100000, gross)) + "%";
  }
  if (key == "price_before_tax") {
    // A zero quantity has no price per unit and would be a division by zero. Otherwise a taxable
    // 10000 paise over 3000 thousandths gives 3333 paise per unit.
    if (line.qtyMilli == 0) return {};
    return plain(mulDivRounded(line.taxablePaise, 1000, line.qtyMilli));
  }
  if (key == "gst_pct") {
    // percent() is given thousandths of a percent, so the rate in hundredths is multiplied by 10:
    // 1800 becomes 18000 for 18%.
    return line.taxRateBp != 0 ? TaxGroups::percent(line.taxRateBp * 10) + "%" : std::string();
  }
  if (key == "gst_amt") {
    const std::int64_t tax = line.cgstPaise + line.sgstPaise + line.igstPaise;
    return tax != 0 ? plain(tax) : std::string();
  }
  if (key == "taxable") return plain(line.taxablePaise);
  if (key == "final_price") {
    if (line.qtyMilli == 0) return {};
    return plain(mulDivRounded(line.totalPaise, 1000, line.qtyMilli));
  }
  if (key == "amount") return plain(line.totalPaise);
  // Custom fields are matched by name, not by position, against the name the slot has now. The
  // first entry with that name decides: if its value is not a string the cell is empty, and later
  // entries are not tried.
  if (const auto slot = TableColumns::fieldSlot(key)) {
    const auto& names = fieldNames();
    const std::size_t at = static_cast<std::size_t>(*slot - 1);
    if (at >= names.size() || !names[at]) return {};
    const auto& fields = extra.value("fields");
    if (!fields.is_array()) return {};
    for (const auto& field : fields) {
      if (!field.is_object()) continue;
      const auto name = field.find("name");
      if (name == field.end() || !name->is_string() || name->get<std::string>() != *names[at])
        continue;
      const auto value = field.find("value");
      return value != field.end() && value->is_string() ? value->get<std::string>() : std::string();
    }
    return {};
  }
  return {};
}

// Builds the small lines under an item: first the given columns that have text, then stored fields
// with no current name, then the warranty. A description prints without a heading; serials get
// their own prefix.
std::vector<std::string> BillFacts::extrasFor(const InvoiceLine& line, std::size_t index,
                                              const std::vector<TableColumn>& columns) const {
  std::vector<std::string> out;
  for (const TableColumn& column : columns) {
    const std::string text = cell(column.key, line, index);
    if (text.empty()) continue;
    if (column.key == "description") {
      out.push_back(text);
    } else if (column.key == "serials") {
      const auto list = serials(line);
      // One serial that is not an IMEI turns the prefix into S/N for the whole list. The empty
      // test is needed because all_of is true for an empty list, and free serial_text would then
      // be labelled IMEI.
      const bool imei =
          !list.empty() && std::all_of(list.begin(), list.end(),
                                       [](const std::string& s) { return Serials::isImei(s); });
      out.push_back((imei ? "IMEI " : "S/N ") + text);
    } else {
      out.push_back(heading(column) + ": " + text);
    }
  }
  // A line keeps the field names it was saved with. A name that is no longer among the shop's
  // fields has no column, so it prints here under its saved name, provided at least one custom
  // field column is switched on.
  const bool someField = std::any_of(
      this->columns().begin(), this->columns().end(),
      [](const TableColumn& c) { return c.on && TableColumns::fieldSlot(c.key).has_value(); });
  const BillLineDetails extra(line);
  if (someField && extra.value("fields").is_array()) {
    const auto& names = fieldNames();
    for (const auto& field : extra.value("fields")) {
      if (!field.is_object()) continue;
      const auto name = field.find("name");
      const auto value = field.find("value");
      if (name == field.end() || !name->is_string() || value == field.end() ||
          !value->is_string()) {
        continue;
      }
      const std::string fieldName = name->get<std::string>();
      const bool current = std::any_of(names.begin(), names.end(),
                                       [&](const auto& n) { return n && *n == fieldName; });
      if (!current) out.push_back(fieldName + ": " + value->get<std::string>());
    }
  }
  const auto months = extra.integer("warranty_months");
  if (months && inv().type == "sale") {
    try {
      out.push_back("Warranty till " + date(Warranty::until(inv().invoiceDate, *months)));
    } catch (const std::exception&) {
      // A bill date that is no date prints no warranty line.
    }
  }
  return out;
}

// The same lines for a layout that gives the detail columns no place in a table, so every shown
// one is chosen. HSN is left to the caller through includeHsn.
std::vector<std::string> BillFacts::lineExtras(const InvoiceLine& line, bool includeHsn) const {
  const auto& details = TableColumns::details();
  std::vector<TableColumn> chosen;
  for (const TableColumn& column : columns()) {
    if (!inList(details, column.key) || !TableColumns::shows(column, gstShop())) continue;
    if (column.key == "hsn" && !includeHsn) continue;
    chosen.push_back(column);
  }
  const auto& lines = goods();
  // The position is found by id because the given line may be a copy. A line that is not among the
  // goods, such as a charge, ends with the index equal to the list's size.
  std::size_t index = 0;
  while (index < lines.size() && lines[index].id != line.id) ++index;
  return extrasFor(line, index, chosen);
}

// A column that has no meaningful sum, such as price or rate, gives nullopt rather than zero.
// Taxable and amount are added here over goods() alone, so charge lines are not in them.
std::optional<std::string> BillFacts::columnTotal(const std::string& key) const {
  if (key == "qty") return Quantity::format(totalQtyMilli());
  if (key == "discount") return money_.plain(totalDiscount());
  if (key == "gst_amt") return money_.plain(lineTax());
  std::int64_t taxable = 0;
  std::int64_t total = 0;
  for (const InvoiceLine& line : goods()) {
    taxable += line.taxablePaise;
    total += line.totalPaise;
  }
  if (key == "taxable") return money_.plain(taxable);
  if (key == "amount") return money_.plain(total);
  return std::nullopt;
}

// Whole cases first, then what is left in thousandths of the base unit. A quantity of 30000 with
// unit size 1000 gives base 30000; a case size of 12000 makes 2 cases and leaves 6000.
std::pair<std::int64_t, std::int64_t> BillFacts::casesAndEach(const InvoiceLine& line) const {
  const std::int64_t base = mulDivRounded(line.qtyMilli, line.unitSizeMilli, 1000);
  const auto size = line.itemId ? detail_.caseSizes.find(*line.itemId) : detail_.caseSizes.end();
  // An item without a case size, a size below 1 that cannot be divided by, or a size of exactly
  // one unit gives no cases and the whole quantity as loose units.
  if (size == detail_.caseSizes.end() || size->second < 1 || size->second == 1000) return {0, base};
  const std::int64_t cases = base / size->second;
  return {cases, std::max<std::int64_t>(0, base - cases * size->second)};
}

}  // namespace morvane
