/*
 * Keeps the state of a bulk product edit and turns it into a save plan. Saved products stay
 * untouched in one list, pending values sit in a separate edit store, and reading a cell takes the
 * pending value first and the saved one otherwise. Typed texts, dropdown choices, counts and
 * actions on ticked products all end in the same recording step, which passes the saved value
 * along for comparison. Box texts and invalid marks are held per cell beside the edits, so a
 * half-typed text can stay visible without becoming a value. While a mark is left, no plan is
 * made.
 */
#include "features/items/bulk_edit_model.h"

#include <algorithm>
#include <unordered_map>

#include "core/money/money.h"
#include "core/text/text_scanner.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"
#include "features/items/mixed_qty.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// No text becomes a null value, not an empty string; shown() draws null as an empty box and the
// "no GST" filter looks for null.
BulkEdits::Value optionalText(const std::optional<std::string>& text) {
  return text ? BulkEdits::Value(*text) : BulkEdits::Value();
}

BulkEdits::Value optionalInt(const std::optional<std::int64_t>& value) {
  return value ? BulkEdits::Value(*value) : BulkEdits::Value();
}

// A product counts as a variant parent as soon as its first option has a non-empty name; an option
// set to "" does not count.
bool isVariantParent(const Item& item) { return item.option1 && !item.option1->empty(); }

// Only a plain stock-tracked product can be counted here. With batches, serials or variants the
// cell falls to fixedStock in cellOf() and is read-only.
bool countable(const Item& item) {
  return item.trackStock && !item.trackBatches && !item.trackSerials && !isVariantParent(item);
}

// The length is compared first because the subtraction would wrap round for a text shorter than
// the ending, and substr would then throw.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Replacing the list ends the life of every ItemStock pointer handed out by rows() or product(),
// so callers must fetch them again. Edits, marks, ticks and box texts are keyed by product id and
// are not touched here.
void BulkEditorModel::setProducts(std::vector<ItemStock> list) {
  products_ = std::move(list);
  stockNow_.clear();
  for (const auto& p : products_) stockNow_[p.item.id] = p.stockMilli;
}

// A linear search. The pointer goes into products_ and holds until the next setProducts(); null
// means that no product has this id.
const ItemStock* BulkEditorModel::product(const std::string& id) const {
  for (const auto& p : products_) {
    if (p.item.id == id) return &p;
  }
  return nullptr;
}

// A column left out by a right or by the MRP switch also takes its filter out of play, since
// passes() skips keys that are not among the view's columns.
std::vector<BulkColumn> BulkEditorModel::columnsOf(BulkView v) const {
  using K = BulkKind;
  std::vector<BulkColumn> out;
  switch (v) {
    case BulkView::prices:
      if (showsSalePrice) out.push_back({"sale_price_paise", K::money, 120});
      out.push_back({"price_includes_tax", K::withTax, 130});
      if (showsPurchasePrice) out.push_back({"purchase_price_paise", K::money, 120});
      if (mrpOn) out.push_back({"mrp_paise", K::money, 110});
      out.push_back({"tax_rate_id", K::rate, 150});
      out.push_back({"hsn_sac", K::text, 110});
      break;
    case BulkView::stock:
      out.push_back({"stock", K::qty, 140});
      out.push_back({"low_stock_milli", K::qty, 140});
      out.push_back({"location", K::text, 180});
      break;
    case BulkView::details:
      out.push_back({"name", K::text, 220});
      out.push_back({"category", K::text, 150});
      out.push_back({"brand", K::text, 150});
      out.push_back({"barcode", K::text, 160});
      break;
  }
  return out;
}

// An unknown key comes back as its own heading, so a column added to columnsOf() needs a line here
// too.
std::string BulkEditorModel::heading(const AppLocalizations& t, const std::string& key) {
  if (key == "sale_price_paise") return t.salePrice();
  if (key == "price_includes_tax") return t.buTaxType();
  if (key == "purchase_price_paise") return t.purchasePriceLabel();
  if (key == "mrp_paise") return t.mrpLabel();
  if (key == "tax_rate_id") return t.colRate();
  if (key == "hsn_sac") return t.ptCol_hsn();
  if (key == "stock") return t.colStock();
  if (key == "low_stock_milli") return t.lowStockLevel();
  if (key == "location") return t.locationLabel();
  if (key == "name") return t.itemName();
  if (key == "category") return t.category();
  if (key == "brand") return t.brand();
  if (key == "barcode") return t.barcode();
  return key;
}

// For callers that have a key but no column. Rate and with-tax keys fall to text here, so the
// column's own kind must be used where a dropdown matters.
BulkKind BulkEditorModel::kindOfKey(const std::string& key) {
  if (endsWith(key, "_paise")) return BulkKind::money;
  if (key == "low_stock_milli" || key == "stock") return BulkKind::qty;
  return BulkKind::text;
}

// The saved value, before any pending edit. Stock comes from the stockNow_ map and not from the
// item, and is null for a product that doesn't track stock, which differs from a tracked stock of
// 0.
BulkEditorModel::Value BulkEditorModel::original(const ItemStock& p, const std::string& key) const {
  const Item& item = p.item;
  if (key == "stock") return item.trackStock ? Value(stockNow(item.id)) : Value();
  if (key == "name") return item.name;
  if (key == "sale_price_paise") return item.salePricePaise;
  if (key == "price_includes_tax") return item.priceIncludesTax;
  if (key == "purchase_price_paise") return optionalInt(item.purchasePricePaise);
  if (key == "mrp_paise") return optionalInt(item.mrpPaise);
  if (key == "tax_rate_id") return optionalText(item.taxRateId);
  if (key == "hsn_sac") return optionalText(item.hsnSac);
  if (key == "category") return optionalText(item.category);
  if (key == "brand") return optionalText(item.brand);
  if (key == "barcode") return optionalText(item.barcode);
  if (key == "location") return optionalText(item.location);
  if (key == "low_stock_milli") return optionalInt(item.lowStockMilli);
  return Value();
}

BulkEditorModel::Value BulkEditorModel::current(const ItemStock& p, const std::string& key) const {
  return edits_.valueOf(p.item.id, key, original(p, key));
}

// A value whose type does not fit the kind gives an empty text instead of an exception from the
// JSON getter.
std::string BulkEditorModel::shown(BulkKind kind, const Value& value) {
  if (value.is_null()) return "";
  switch (kind) {
    case BulkKind::money: {
      if (!value.is_number_integer()) return "";
      const std::int64_t paise = value.get<std::int64_t>();
      // The sign is taken off in unsigned arithmetic, because negating the smallest 64-bit number
      // as a signed value would overflow.
      const std::uint64_t magnitude =
          paise < 0 ? 0 - static_cast<std::uint64_t>(paise) : static_cast<std::uint64_t>(paise);
      std::string text = (paise < 0 ? "-" : "") + std::to_string(magnitude / 100);
      // Paise are written as two digits and left out when zero: 12000 gives "120", 12005 gives
      // "120.05" and -12050 gives "-120.50".
      if (const auto rest = magnitude % 100; rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        text += static_cast<char>('0' + rest % 10);
      }
      return text;
    }
    case BulkKind::qty:
      return value.is_number_integer() ? Quantity::format(value.get<std::int64_t>()) : "";
    case BulkKind::text:
      return value.is_string() ? value.get<std::string>() : "";
    case BulkKind::withTax:
      return value.is_boolean() ? (value.get<bool>() ? "true" : "false") : "";
    case BulkKind::rate:
      return value.is_string() ? value.get<std::string>() : "";
  }
  return "";
}

// The shared key of boxes_ and bad_, such as "p1|mrp_paise". Both must use this form or a mark
// would not match its box.
std::string BulkEditorModel::cellKey(const std::string& productId, const std::string& key) {
  return productId + "|" + key;
}

// The search ignores case and outer spaces. Part of a name or HSN code is enough, but a barcode
// must match in full. The pointers returned go into products_ and keep its order.
std::vector<const ItemStock*> BulkEditorModel::rows() const {
  const std::string wanted = text::lowerUnicode(text::trim(search));
  std::vector<const ItemStock*> out;
  for (const auto& p : products_) {
    if (!wanted.empty() && text::lowerUnicode(p.item.name).find(wanted) == std::string::npos &&
        text::lowerUnicode(p.item.hsnSac.value_or("")).find(wanted) == std::string::npos &&
        text::lowerUnicode(p.item.barcode.value_or("")) != wanted) {
      continue;
    }
    if (passes(p)) out.push_back(&p);
  }
  return out;
}

bool BulkEditorModel::passes(const ItemStock& p) const {
  if (filters.empty()) return true;
  const auto cols = columns();
  for (const auto& [key, filter] : filters) {
    // Name is handled before the column lookup because only the details view lists it as a column;
    // otherwise its filter would be skipped in the other two views.
    if (key == "name") {
      if (text::lowerUnicode(p.item.name).find(text::lowerUnicode(filter)) == std::string::npos) {
        return false;
      }
      continue;
    }
    const auto col = std::find_if(cols.begin(), cols.end(),
                                  [&key](const BulkColumn& c) { return c.key == key; });
    // A filter set in another view stays stored but does not hide rows here.
    if (col == cols.end()) continue;
    const Value value = current(p, key);
    switch (col->kind) {
      case BulkKind::withTax:
        if (!value.is_boolean() || value.get<bool>() != (filter == "true")) return false;
        break;
      case BulkKind::rate:
        // The "-" filter keeps only products with a null rate. Any other filter must equal the
        // rate id exactly, so a product without a rate fails it.
        if (filter == kNoGst ? !value.is_null() : value != Value(filter)) return false;
        break;
      default:
        // Compares with the text as shown, so a money filter of "20.5" finds 12050 paise, shown as
        // "120.50".
        if (text::lowerUnicode(shown(col->kind, value)).find(text::lowerUnicode(filter)) ==
            std::string::npos) {
          return false;
        }
    }
  }
  return true;
}

std::vector<CountLevel> BulkEditorModel::levels(const ItemStock& p) const {
  return countLevels(p.item, conversions, shopUnits);
}

// The order matters: stock is settled first, as its column kind alone would give a box. Two or
// more count levels call for the count button, while a single level can be typed straight into a
// box.
BulkCell BulkEditorModel::cellOf(const ItemStock& p, const BulkColumn& column) const {
  if (column.key == "stock") {
    if (!p.item.trackStock) return BulkCell::dash;
    if (!countable(p.item)) return BulkCell::fixedStock;
    return levels(p).size() >= 2 ? BulkCell::count : BulkCell::box;
  }
  if (column.kind == BulkKind::rate) return BulkCell::rate;
  if (column.kind == BulkKind::withTax) return BulkCell::withTax;
  return BulkCell::box;
}

// The reference points into boxes_. Adding other cells leaves it valid, but undoAll() ends it.
const std::string& BulkEditorModel::box(const ItemStock& p, const BulkColumn& column) {
  const std::string key = cellKey(p.item.id, column.key);
  auto found = boxes_.find(key);
  if (found == boxes_.end()) {
    found = boxes_.emplace(key, shown(column.kind, current(p, column.key))).first;
  }
  return found->second;
}

// The saved value goes along with each edit so that setting a cell back to it can drop the edit.
void BulkEditorModel::record(const ItemStock& p, const std::string& key, const Value& value) {
  edits_.set(p.item.id, key, value, original(p, key));
}

// The raw text is stored before it is checked, so the box keeps what was typed, spaces included,
// even when it is invalid. An unset value after the switch means invalid; a null value means
// validly cleared.
void BulkEditorModel::typed(const ItemStock& p, const BulkColumn& column,
                            const std::string& typed) {
  const std::string cell = cellKey(p.item.id, column.key);
  boxes_[cell] = typed;
  const std::string input = text::trim(typed);
  std::optional<Value> value;
  switch (column.kind) {
    case BulkKind::money:
      if (input.empty()) {
        // An emptied sale price leaves the value unset and marks the cell, while the other money
        // columns may be cleared to null.
        if (column.key != "sale_price_paise") value = Value();
      } else if (const auto paise = Money::parsePaise(input)) {
        value = Value(*paise);
      }
      break;
    case BulkKind::qty:
      if (input.empty()) {
        value = Value();
      } else if (const auto milli = Quantity::parseMilli(input)) {
        value = Value(*milli);
      }
      break;
    case BulkKind::text: {
      if (input.empty()) {
        if (column.key != "name") value = Value();
      } else if (column.key == "hsn_sac") {
        // An HSN code needs 4 to 8 digits: "9983" is recorded, "998" marks the cell. The check
        // runs on every keystroke, so a code is marked until its fourth digit.
        if (TextScanner::allOf(input, 4, 8, TextScanner::isDigit)) value = Value(input);
      } else if (column.key == "barcode") {
        // The upper limit is the text's own length, so only the kind of characters is checked, not
        // how many there are.
        if (TextScanner::allOf(input, 1, input.size(), TextScanner::isCodeChar))
          value = Value(input);
      } else {
        value = Value(input);
      }
      break;
    }
    case BulkKind::withTax:
    case BulkKind::rate:
      return;
  }
  if (!value) {
    bad_.insert(cell);
    return;
  }
  bad_.erase(cell);
  record(p, column.key, *value);
}

void BulkEditorModel::choose(const ItemStock& p, const std::string& key, const Value& value) {
  record(p, key, value);
}

// All three go together: a leftover mark would keep savePlan() from giving a plan, and a leftover
// box would show text that is no longer pending.
void BulkEditorModel::undoAll() {
  edits_.clear();
  bad_.clear();
  boxes_.clear();
}

void BulkEditorModel::tick(const std::string& productId, bool on) {
  if (on) {
    ticked.insert(productId);
  } else {
    ticked.erase(productId);
  }
}

// Counts only the rows shown, so ticks on hidden products don't matter. With no rows shown the
// answer is none, not all.
TickState BulkEditorModel::tickAll() const {
  const auto shownRows = rows();
  std::size_t on = 0;
  for (const auto* p : shownRows) on += ticked.count(p->item.id);
  if (on == 0) return TickState::none;
  return on == shownRows.size() ? TickState::all : TickState::some;
}

void BulkEditorModel::pressTickAll() {
  // The state is read once before the loop, since each tick changes it. A partly ticked list
  // becomes fully ticked, and only a full one is cleared; hidden products keep their ticks.
  const bool untick = tickAll() == TickState::all;
  for (const auto* p : rows()) tick(p->item.id, !untick);
}

// Walks the whole product list, not rows(), so ticked products hidden by a search or filter change
// too. The new value is worked out before it is recorded, so the callback still sees the earlier
// pending value.
void BulkEditorModel::setTicked(const std::string& key,
                                const std::function<Value(const ItemStock&)>& value) {
  for (const auto& p : products_) {
    if (!ticked.count(p.item.id)) continue;
    const Value next = value(p);
    record(p, key, next);
    const std::string cell = cellKey(p.item.id, key);
    bad_.erase(cell);
    // Only a box that already exists needs its text replaced; box() makes a later one from the new
    // pending value.
    if (const auto found = boxes_.find(cell); found != boxes_.end()) {
      found->second = shown(kindOfKey(key), next);
    }
  }
}

void BulkEditorModel::setRate(const std::string& rateId) {
  setTicked("tax_rate_id", [&rateId](const ItemStock&) { return Value(rateId); });
}

void BulkEditorModel::setWithTax(bool withTax) {
  setTicked("price_includes_tax", [withTax](const ItemStock&) { return Value(withTax); });
}

bool BulkEditorModel::changeByPercent(const std::string& answer) {
  const auto change = BulkEdits::parsePercent(answer);
  // The change is in hundredths of a percent, so -10000 is a fall of 100 % and is refused, while
  // -9999 still passes.
  if (!change || *change <= -10000) return false;
  setTicked("sale_price_paise", [this, change](const ItemStock& p) {
    // Starts from the pending price, so a second 10 % rise builds on the first. A price that is
    // not a whole number counts as 0.
    const Value price = current(p, "sale_price_paise");
    const std::int64_t paise = price.is_number_integer() ? price.get<std::int64_t>() : 0;
    return Value(BulkEdits::byPercent(paise, *change));
  });
  return true;
}

void BulkEditorModel::setText(const std::string& key, const std::string& answer) {
  const std::string value = text::trim(answer);
  setTicked(key, [&value](const ItemStock&) { return value.empty() ? Value() : Value(value); });
}

// The answer is parsed before any product is touched, so a refused one leaves every level as it
// was.
bool BulkEditorModel::setLow(const std::string& answer) {
  const std::string typed = text::trim(answer);
  std::optional<std::int64_t> milli;
  if (!typed.empty()) {
    milli = Quantity::parseMilli(typed);
    if (!milli) return false;
  }
  setTicked("low_stock_milli", [milli](const ItemStock&) { return optionalInt(milli); });
  return true;
}

// An empty filter is erased, not stored, which lets passes() return early when the map is empty.
void BulkEditorModel::setFilter(const std::string& key, const std::optional<std::string>& typed) {
  const std::string value = typed ? text::trim(*typed) : "";
  if (value.empty()) {
    filters.erase(key);
  } else {
    filters[key] = value;
  }
}

std::int64_t BulkEditorModel::countShown(const ItemStock& p) const {
  const Value value = current(p, "stock");
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

// Texts pair with levels by position, and extras on either side are ignored. Both an exception and
// a missing total mean false, and then nothing is recorded, so the earlier pending count stays.
bool BulkEditorModel::applyCount(const ItemStock& p, const std::vector<std::string>& texts) {
  MixedQty qty(levels(p));
  for (std::size_t i = 0; i < texts.size() && i < qty.levels().size(); ++i) {
    qty.setText(i, texts[i]);
  }
  std::optional<std::int64_t> total;
  try {
    total = qty.stockMilli();
  } catch (const std::exception&) {
    return false;
  }
  if (!total) return false;
  record(p, "stock", Value(*total));
  return true;
}

std::optional<BulkSavePlan> BulkEditorModel::savePlan() const {
  if (!bad_.empty()) return std::nullopt;
  BulkSavePlan plan;
  plan.products = edits_.count();
  std::unordered_map<std::string, std::optional<std::int64_t>> discounts;
  for (const auto& p : products_) discounts[p.item.id] = p.item.saleMrpDiscountBp;
  for (auto& [id, fields] : edits_.updates(discounts)) {
    // Stock is taken out of the field changes because it is written as a count. The erase comes
    // last as count refers into fields. A product with only a stock edit leaves no fields and so
    // gets no entry in changes.
    if (fields.contains("stock")) {
      const Value& count = fields["stock"];
      plan.counts.emplace_back(id, count.is_number_integer()
                                       ? std::optional<std::int64_t>(count.get<std::int64_t>())
                                       : std::nullopt);
      fields.erase("stock");
    }
    if (!fields.empty()) plan.changes.emplace_back(id, std::move(fields));
  }
  return plan;
}

// A cleared count means zero: none against 5000 gives -5000. A count of 7000 against 5000 gives
// 2000, and 5000 against 5000 gives nothing to write.
std::optional<std::int64_t> BulkEditorModel::adjustment(std::optional<std::int64_t> counted,
                                                        std::int64_t current) {
  const std::int64_t total = counted.value_or(0);
  if (total == current) return std::nullopt;
  return total - current;
}

// An id not in the list reads as a stock of 0, the same as a product whose stock is 0.
std::int64_t BulkEditorModel::stockNow(const std::string& productId) const {
  const auto found = stockNow_.find(productId);
  return found == stockNow_.end() ? 0 : found->second;
}

std::string BulkEditorModel::countLine(const AppLocalizations& t) const {
  if (pending() == 0) return t.buNoChanges();
  return t.buChangedCount(static_cast<std::int64_t>(pending()));
}

}  // namespace morvane
