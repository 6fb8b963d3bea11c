// Stored prices are shown at their kind's level and typed ones read back per base unit
// (ItemPrices); quantities are typed per base unit. An edit compares every column with
// the row in its stored form and with what the form gives for the row untouched, so an
// unchanged form sends an empty map.
#include "features/items/item_form_model.h"

#include <algorithm>

#include "core/errors/morvane_error.h"
#include "data/store/store_errors.h"
#include "domain/common/edit_changes.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {

using Json = nlohmann::ordered_json;

// A value the save needs cannot be worked out: no sale price ("Work out from MRP" with
// the MRP or the percentage empty) or opening counts that are no quantity.
class ItemFormIncomplete : public MorvaneError {
 public:
  explicit ItemFormIncomplete(const std::string& what)
      : MorvaneError("item_form_incomplete", what) {}
};

bool holds(const std::vector<std::string>& list, const char* value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// No value becomes an explicit JSON null. In an edit that null clears the column; newItemAt leaves
// nulls out.
template <class T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// A box left empty or holding only spaces counts as no value, so the column gets null and not an
// empty string.
std::optional<std::string> textOrNone(const std::string& text) {
  std::string trimmed = text::trim(text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// Digits only, at most 15 of them, which keeps std::stoll within 64 bits. "12" gives 12; "1.5",
// "-3" and an empty box give no value.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  const std::string trimmed = text::trim(text);
  if (trimmed.empty() || trimmed.size() > 15 || !text::allAsciiDigits(trimmed)) return std::nullopt;
  return std::stoll(trimmed);
}

// A price the row does not have leaves its box empty, so it can be told apart from a stored price
// of 0.
std::string shownOrEmpty(const ItemPrices& prices, PriceKind kind,
                         const std::optional<std::int64_t>& paise) {
  return paise ? prices.shown(kind, *paise) : std::string();
}

// Percentages in basis points pass through here too, since a percent has 100 parts just as a rupee
// has: 1250 stands for 12.5.
std::string rupeesOrEmpty(const std::optional<std::int64_t>& value) {
  return value ? ItemPrices::rupees(*value) : std::string();
}

// The row's value of an item column in its stored form.
Json storedValue(const Item& row, const std::string& key) {
  // Built on the first call and kept. The lambdas capture nothing, so each converts to a plain
  // function pointer. Every column that editColumns or optionalColumns can send needs its entry
  // here, in the same form as it is sent, or changes() would compare it with the wrong stored
  // value.
  static const std::vector<std::pair<std::string, Json (*)(const Item&)>> columns = {
      {"kind", [](const Item& r) { return Json(r.kind); }},
      {"mrp_paise", [](const Item& r) { return orNull(r.mrpPaise); }},
      {"sale_mrp_discount_bp", [](const Item& r) { return orNull(r.saleMrpDiscountBp); }},
      {"sale_discount_kind", [](const Item& r) { return orNull(r.saleDiscountKind); }},
      {"sale_discount_value", [](const Item& r) { return orNull(r.saleDiscountValue); }},
      {"wholesale_price_paise", [](const Item& r) { return orNull(r.wholesalePricePaise); }},
      {"wholesale_mrp_discount_bp", [](const Item& r) { return orNull(r.wholesaleMrpDiscountBp); }},
      {"wholesale_min_qty_milli", [](const Item& r) { return orNull(r.wholesaleMinQtyMilli); }},
      {"wholesale_price_includes_tax",
       [](const Item& r) { return orNull(r.wholesalePriceIncludesTax); }},
      {"purchase_price_paise", [](const Item& r) { return orNull(r.purchasePricePaise); }},
      {"purchase_price_includes_tax",
       [](const Item& r) { return orNull(r.purchasePriceIncludesTax); }},
      {"description", [](const Item& r) { return orNull(r.description); }},
      {"location", [](const Item& r) { return orNull(r.location); }},
      {"custom_1", [](const Item& r) { return orNull(r.custom1); }},
      {"custom_2", [](const Item& r) { return orNull(r.custom2); }},
      {"custom_3", [](const Item& r) { return orNull(r.custom3); }},
      {"custom_4", [](const Item& r) { return orNull(r.custom4); }},
      {"custom_5", [](const Item& r) { return orNull(r.custom5); }},
      {"custom_6", [](const Item& r) { return orNull(r.custom6); }},
      {"track_batches", [](const Item& r) { return Json(r.trackBatches); }},
      {"track_serials", [](const Item& r) { return Json(r.trackSerials); }},
      {"model_no", [](const Item& r) { return orNull(r.modelNo); }},
      {"brand", [](const Item& r) { return orNull(r.brand); }},
      {"drug_schedule", [](const Item& r) { return orNull(r.drugSchedule); }},
      {"warranty_months", [](const Item& r) { return orNull(r.warrantyMonths); }},
      {"service_days", [](const Item& r) { return orNull(r.serviceDays); }},
      {"returnable", [](const Item& r) { return Json(r.returnable); }},
      {"container_item_id", [](const Item& r) { return orNull(r.containerItemId); }},
      {"unit", [](const Item& r) { return Json(r.unit); }},
      {"base_unit", [](const Item& r) { return orNull(r.baseUnit); }},
      {"base_size_milli", [](const Item& r) { return orNull(r.baseSizeMilli); }},
      {"mid_unit", [](const Item& r) { return orNull(r.midUnit); }},
      {"mid_size_milli", [](const Item& r) { return orNull(r.midSizeMilli); }},
      {"sale_price_paise", [](const Item& r) { return Json(r.salePricePaise); }},
      {"tax_rate_id", [](const Item& r) { return orNull(r.taxRateId); }},
      {"hsn_sac", [](const Item& r) { return orNull(r.hsnSac); }},
      {"price_includes_tax", [](const Item& r) { return Json(r.priceIncludesTax); }},
      {"track_stock", [](const Item& r) { return Json(r.trackStock); }},
      {"category", [](const Item& r) { return orNull(r.category); }},
      {"barcode", [](const Item& r) { return orNull(r.barcode); }},
      {"low_stock_milli", [](const Item& r) { return orNull(r.lowStockMilli); }},
  };
  for (const auto& [name, read] : columns)
    if (name == key) return read(row);
  // A key without an entry reads as null. The name is one such key, which is why changes() takes
  // it from the row itself.
  return Json(nullptr);
}

}  // namespace

// A new product starts with its tax switches following gstRegular. A barcode handed in also opens
// the further details, so the filled value is in view.
ItemFormModel::ItemFormModel(std::optional<std::string> itemId,
                             std::shared_ptr<PreferencesStore> preferences,
                             std::optional<std::string> prefilledBarcode,
                             std::optional<std::string> prefilledName, bool gstRegular)
    : name(prefilledName.value_or("")),
      barcode(prefilledBarcode.value_or("")),
      prices(std::move(preferences)),
      priceIncludesTax(gstRegular),
      wholesaleIncludesTax(gstRegular),
      more(prefilledBarcode.has_value()),
      itemId_(std::move(itemId)) {
  // A product not yet stored has no stock movements, so optionalColumns may send its units. For an
  // edit the answer comes with apply().
  if (!itemId_) movements_ = false;
}

// Reads through the store and changes nothing in the model; apply() takes the result over
// afterwards.
ItemFormLoad ItemFormModel::load(ItemFormStore& store, const std::string& itemId) {
  ItemFormLoad out;
  out.row = store.item(itemId);
  out.movements = store.hasStockMovements(itemId);
  return out;
}

// Without a row the boxes keep what they hold and loaded_ stays empty, which makes prepare()
// refuse to save the edit.
void ItemFormModel::apply(const ItemFormLoad& load) {
  if (load.row) fill(*load.row);
  movements_ = load.movements;
}

// Turns the row into the texts and switches of the form. loaded_ is set first because
// baseSizeMilli() reads it while the quantity texts below are made.
void ItemFormModel::fill(const Item& row) {
  loaded_ = row;
  name = row.name;
  barcode = row.barcode.value_or("");
  kind = row.kind;
  // The units must be in place before any price text is made, since a stored price is shown at a
  // level of these units.
  prices.setUnits(ProductUnits::of(row));
  prices.setText(PriceKind::sale, prices.shown(PriceKind::sale, row.salePricePaise));
  priceIncludesTax = row.priceIncludesTax;
  prices.setText(PriceKind::mrp, shownOrEmpty(prices, PriceKind::mrp, row.mrpPaise));
  // A stored percentage is what marks the price as worked out from the MRP; there is no separate
  // flag in the row.
  prices.saleFromMrp = row.saleMrpDiscountBp.has_value();
  prices.saleMrpOff = rupeesOrEmpty(row.saleMrpDiscountBp);
  discountKind = row.saleDiscountKind.value_or("percent");
  discountText = rupeesOrEmpty(row.saleDiscountValue);
  prices.setText(PriceKind::wholesale,
                 shownOrEmpty(prices, PriceKind::wholesale, row.wholesalePricePaise));
  prices.wholesaleFromMrp = row.wholesaleMrpDiscountBp.has_value();
  prices.wholesaleMrpOff = rupeesOrEmpty(row.wholesaleMrpDiscountBp);
  wholesaleMinText = row.wholesaleMinQtyMilli ? baseQtyText(*row.wholesaleMinQtyMilli) : "";
  // A wholesale price with no tax setting of its own follows the sale price. The purchase price
  // below falls back to tax not included.
  wholesaleIncludesTax = row.wholesalePriceIncludesTax.value_or(row.priceIncludesTax);
  prices.setText(PriceKind::purchase,
                 shownOrEmpty(prices, PriceKind::purchase, row.purchasePricePaise));
  purchaseIncludesTax = row.purchasePriceIncludesTax.value_or(false);
  taxRateId = row.taxRateId;
  hsnSac = row.hsnSac.value_or("");
  trackStock = row.trackStock;
  trackBatches = row.trackBatches;
  trackSerials = row.trackSerials;
  category = row.category.value_or("");
  lowStockText = row.lowStockMilli ? baseQtyText(*row.lowStockMilli) : "";
  description = row.description.value_or("");
  location = row.location.value_or("");
  modelNo = row.modelNo.value_or("");
  brand = row.brand.value_or("");
  custom = {row.custom1.value_or(""), row.custom2.value_or(""), row.custom3.value_or(""),
            row.custom4.value_or(""), row.custom5.value_or(""), row.custom6.value_or("")};
  drugSchedule = row.drugSchedule;
  warrantyText = row.warrantyMonths ? std::to_string(*row.warrantyMonths) : "";
  serviceDaysText = row.serviceDays ? std::to_string(*row.serviceDays) : "";
  returnable = row.returnable;
  containerItemId = row.containerItemId;
  // Opens the further details when one of these is stored, so the value is not hidden from the
  // person editing.
  more = row.category.has_value() || row.barcode.has_value() || row.lowStockMilli.has_value();
}

OpeningWay ItemFormModel::openingWay() const {
  return OpeningStock::wayOf(trackBatches, trackSerials, kind == "product");
}

// The stored size while the units are those of the stored row: a base unit that is not a
// whole number of the middle unit (100 pieces over a dozen) has no exact rate between
// them, and the size worked out from the rounded rate (99.996) would shift every quantity.
std::int64_t ItemFormModel::baseSizeMilli() const {
  if (loaded_ && units() == ProductUnits::of(*loaded_)) {
    // A size below 1 could not serve as the divisor in baseQtyText(). Without a usable stored size
    // the base unit is taken to be the stock unit itself, which is 1000 thousandths.
    if (loaded_->baseUnit && loaded_->baseSizeMilli && *loaded_->baseSizeMilli >= 1)
      return *loaded_->baseSizeMilli;
    return 1000;
  }
  return units().baseSizeMilli();
}

// Turns a quantity typed per base unit into thousandths of the stock unit. With a base unit of 12
// pieces the size is 12000, so "2" is read as 2000 and becomes 24000, which is 24 pieces. Text
// that is no quantity gives no value.
std::optional<std::int64_t> ItemFormModel::stockMilli(const std::string& text) const {
  const auto qty = Quantity::parseMilli(text);
  if (!qty) return std::nullopt;
  return UnitConversion::stockQty(*qty, baseSizeMilli());
}

// The way back from stockMilli(): 24000 over a size of 12000 gives 2000, shown as 2. The result is
// rounded to a thousandth of the base unit, so some stored quantities do not read back exactly;
// changes() allows for that.
std::string ItemFormModel::baseQtyText(std::int64_t milli) const {
  return Quantity::format(mulDivRoundAway(milli, 1000, baseSizeMilli()));
}

// Gathers the columns that depend on the shop's switches, the person's rights or what the row
// already holds. A column left out is not touched by an edit, while a null clears it, so switching
// a feature off does not wipe what was stored under it.
Json ItemFormModel::optionalColumns(const ItemFormContext& context) const {
  const ProductSettings& s = context.settings;
  const bool purchases = holds(context.rights, "purchases");
  const bool product = kind == "product";
  Json out = Json::object();
  if (s.on("services")) out["kind"] = kind;
  if (s.on("mrp")) {
    out["mrp_paise"] = orNull(prices.base(PriceKind::mrp));
    // The percentage is read by the same parser as a rupee amount: "12.5" gives 1250 basis points.
    // With the switch off, null is sent, so the next fill() shows a typed price again.
    out["sale_mrp_discount_bp"] =
        prices.saleFromMrp ? orNull(ItemPrices::paise(prices.saleMrpOff)) : Json(nullptr);
  }
  if (s.on("sale_discount")) {
    const auto discount = ItemPrices::paise(discountText);
    // Kind and value go as a pair: without a readable value both are null, even though the form
    // still has a kind chosen.
    out["sale_discount_kind"] = discount ? Json(discountKind) : Json(nullptr);
    out["sale_discount_value"] = orNull(discount);
  }
  if (s.on("wholesale")) {
    const auto wholesale = prices.wholesalePrice();
    out["wholesale_price_paise"] = orNull(wholesale);
    // The wholesale percentage refers to the MRP, so with the MRP switched off the stored one is
    // left as it is.
    if (s.on("mrp")) {
      out["wholesale_mrp_discount_bp"] = prices.wholesaleFromMrp
                                             ? orNull(ItemPrices::paise(prices.wholesaleMrpOff))
                                             : Json(nullptr);
    }
    out["wholesale_min_qty_milli"] = orNull(stockMilli(wholesaleMinText));
    out["wholesale_price_includes_tax"] = wholesale ? Json(wholesaleIncludesTax) : Json(nullptr);
  }
  // Someone without the purchases right sends neither column, so their edit keeps the stored
  // purchase price.
  if (s.on("purchase_price") && purchases) {
    const auto purchase = prices.base(PriceKind::purchase);
    out["purchase_price_paise"] = orNull(purchase);
    out["purchase_price_includes_tax"] = purchase ? Json(purchaseIncludesTax) : Json(nullptr);
  }
  if (s.on("description")) out["description"] = orNull(textOrNone(description));
  if (s.on("location")) out["location"] = orNull(textOrNone(location));
  for (const auto& field : s.activeFields()) {
    // Slots count from 1 and the array from 0: slot 3 writes custom_3 from custom[2]. A slot
    // outside 1 to 6 has no column and would reach past the array.
    if (field.slot < 1 || field.slot > 6) continue;
    out["custom_" + std::to_string(field.slot)] =
        orNull(textOrNone(custom[static_cast<std::size_t>(field.slot - 1)]));
  }
  // Tracking already turned on is still sent when the shop's switch is off. For any kind but a
  // product both flags become false.
  if (s.on("batches") || trackBatches) out["track_batches"] = trackBatches && product;
  if (s.on("serials") || trackSerials) out["track_serials"] = trackSerials && product;
  // The stored value is checked as well as the typed one, so that emptying the box still sends the
  // null that clears it. The drug schedule below follows the same rule.
  if (s.on("serials") || textOrNone(modelNo) || (loaded_ && loaded_->modelNo))
    out["model_no"] = orNull(textOrNone(modelNo));
  out["brand"] = orNull(textOrNone(brand));
  if (s.on("medicines") || (loaded_ && loaded_->drugSchedule))
    out["drug_schedule"] = orNull(drugSchedule);
  out["warranty_months"] = orNull(wholeNumber(warrantyText));
  out["service_days"] = orNull(wholeNumber(serviceDaysText));
  if (s.on("containers") || (loaded_ && (loaded_->returnable || loaded_->containerItemId))) {
    out["returnable"] = returnable;
    // A returnable item never keeps a link to a container item: ticking it sends null for the
    // link, whatever was chosen before.
    out["container_item_id"] = returnable ? Json(nullptr) : orNull(containerItemId);
  }
  // Stored quantities count in the stock unit, so changing the units under existing movements
  // would change what those mean. The units are sent only once it is known that there are none.
  if (movements_ == false) {
    const Json unitFields = units().fields();
    for (const auto& [key, value] : unitFields.items()) out[key] = value;
  }
  return out;
}

// The strict way in, used for saving. snapshot() calls newItemAt() directly, since it has to work
// before a price is typed.
ItemInput ItemFormModel::newItem(const ItemFormContext& context) const {
  const auto sale = prices.salePrice();
  if (!sale) throw ItemFormIncomplete("No sale price can be worked out.");
  return newItemAt(context, *sale);
}

ItemInput ItemFormModel::newItemAt(const ItemFormContext& context, std::int64_t salePaise) const {
  ItemInput input;
  const Json columns = optionalColumns(context);
  for (const auto& [key, value] : columns.items()) {
    // A new row has nothing to clear, so nulls are dropped. The stock unit is skipped because it
    // travels in input.unit below.
    if (!value.is_null() && key != "unit") input.fields[key] = value;
  }
  const bool stock = tracksStock();
  // The opening cost needs the purchases right, like the purchase price, and makes sense only
  // where stock is counted.
  if (holds(context.rights, "purchases") && stock) {
    if (const auto cost = ItemPrices::paise(opening.costText))
      input.fields["opening_unit_cost_paise"] = *cost;
  }
  input.name = text::trim(name);
  input.salePricePaise = salePaise;
  input.taxRateId = taxRateId;
  input.trackStock = stock;
  input.unit = units().stockUnit();
  input.hsnSac = textOrNone(hsnSac);
  input.priceIncludesTax = priceIncludesTax;
  input.category = textOrNone(category);
  input.barcode = textOrNone(barcode);
  input.lowStockMilli = stock ? stockMilli(lowStockText) : std::nullopt;
  // Counts left in the boxes are ignored when stock is not tracked. When it is, one unreadable
  // count stops the whole save instead of being stored as nothing.
  if (stock) {
    const auto values = opening.values(openingWay(), units(), context.settings);
    if (!values) throw ItemFormIncomplete("An opening count is no quantity.");
    input.openingStockMilli = values->stockMilli;
    input.openingSerials = values->serials;
    input.openingBatches = values->batches;
  }
  if (!openingDate.empty()) input.openingDate = openingDate;
  input.openingGodownId = openingGodownId;
  return input;
}

// Gives everything the form would store for an edit, changed or not. changes() runs it on this
// form and on an untouched one, so it must depend only on the model and the context.
Json ItemFormModel::editColumns(const ItemFormContext& context) const {
  const auto sale = prices.salePrice();
  if (!sale) throw ItemFormIncomplete("No sale price can be worked out.");
  const bool stock = tracksStock();
  Json out = {
      {"name", text::trim(name)},
      {"sale_price_paise", Json(*sale)},
      {"tax_rate_id", orNull(taxRateId)},
      {"hsn_sac", orNull(textOrNone(hsnSac))},
      {"price_includes_tax", Json(priceIncludesTax)},
      {"track_stock", Json(stock)},
      {"category", orNull(textOrNone(category))},
      {"barcode", orNull(textOrNone(barcode))},
      {"low_stock_milli", stock ? orNull(stockMilli(lowStockText)) : Json(nullptr)},
  };
  const Json optional = optionalColumns(context);
  for (const auto& [key, value] : optional.items()) out[key] = value;
  return out;
}

// Compares three sides: the form now, the stored row, and the row passed through an untouched
// form. The third catches rounding. With a base unit of 12 pieces, a low stock level of 10 pieces
// is shown rounded and reads back as slightly more or less than 10, but both forms give the same
// figure, so it is no edit. It works on the loaded row, so apply() must have brought one.
Json ItemFormModel::changes(const ItemFormContext& context) const {
  const Item& row = *loaded_;
  const Json now = editColumns(context);
  Json stored = Json::object();
  for (const auto& [key, value] : now.items())
    stored[key] = key == "name" ? Json(row.name) : storedValue(row, key);
  // The stored row in a form of its own, its prices shown at the same levels.
  ItemFormModel untouched(itemId_, nullptr);
  // Copied before fill(), which then replaces the texts and units with the row's but keeps the
  // chosen levels. Copying movements_ as well makes both forms send the same set of columns.
  untouched.prices = prices;
  untouched.movements_ = movements_;
  untouched.fill(row);
  Json out = editChanges(now, stored, untouched.editColumns(context));
  // The MRP, its discount and the sale price worked out from them go together.
  if (out.contains("mrp_paise") || out.contains("sale_mrp_discount_bp") ||
      (prices.saleFromMrp && out.contains("sale_price_paise"))) {
    // Set again from the form because unchanged ones are missing from the comparison. With an MRP
    // of 100 at 10 percent off raised to 120, the percentage is the same, yet 12000, 1000 and
    // 10800 are all sent, so the three stay consistent in the row.
    out["mrp_paise"] = orNull(prices.base(PriceKind::mrp));
    out["sale_mrp_discount_bp"] =
        prices.saleFromMrp ? orNull(ItemPrices::paise(prices.saleMrpOff)) : Json(nullptr);
    out["sale_price_paise"] = now["sale_price_paise"];
  }
  return out;
}

// Works out the shop's list of unit conversions with this product's added, or nothing when there
// is no need to write it.
std::optional<std::vector<UnitConversionRule>> ItemFormModel::conversionsToRemember(
    const ItemFormContext& context) const {
  // The conversions are saved with the product settings, so the right to edit settings is needed,
  // not just the right to edit products.
  if (!holds(context.editRights, "settings")) return std::nullopt;
  const ProductUnits& u = units();
  // An edit that leaves the units as stored teaches the shop nothing new.
  if (loaded_ && u == ProductUnits::of(*loaded_)) return std::nullopt;
  std::vector<UnitConversionRule> rules;
  // Each pair of neighbouring levels makes one rule. A box of 10 strips with 15 tablets each gives
  // box to strip at 10000 and strip to tablet at 15000. The level checks guarantee that the
  // optional parts read here are set.
  if (u.levels() >= 2) rules.push_back({u.base, *u.secondary, *u.baseRateMilli});
  if (u.hasGranular()) rules.push_back({*u.secondary, *u.granular, *u.secondaryRateMilli});
  const auto& existing = context.settings.conversions();
  // Rules the shop already has are dropped, so a product with familiar units causes no settings
  // write.
  std::erase_if(rules, [&](const UnitConversionRule& rule) {
    return std::find(existing.begin(), existing.end(), rule) != existing.end();
  });
  if (rules.empty()) return std::nullopt;
  // The result is the full list, not just the additions. An old rule for the same pair of units
  // gives way to the new one: box to strip at 10000 is replaced by 12000, so a pair never has both
  // rates.
  std::vector<UnitConversionRule> out;
  for (const auto& old : existing) {
    const bool replaced = std::any_of(rules.begin(), rules.end(), [&](const auto& rule) {
      return rule.unit == old.unit && rule.stockUnit == old.stockUnit;
    });
    if (!replaced) out.push_back(old);
  }
  out.insert(out.end(), rules.begin(), rules.end());
  return out;
}

// Does all the working out without touching the store, so a missing price or an unreadable count
// is thrown before anything is written.
ItemFormWrite ItemFormModel::prepare(const ItemFormContext& context) const {
  ItemFormWrite out;
  // An edit of a product not found here never makes a new one.
  if (editing() && !loaded_) throw MissingRowError("The product to edit is not stored here.");
  if (editing()) {
    out.updateId = *itemId_;
    out.changes = changes(context);
  } else {
    out.add = newItem(context);
  }
  out.conversions = conversionsToRemember(context);
  return out;
}

// Uses only its arguments, not the fields of the form. The product goes first: if that fails, the
// exception leaves here and the conversions are not saved. newId stays empty for an edit.
ItemFormSaved ItemFormModel::write(ItemFormStore& store, const ItemFormWrite& write) {
  ItemFormSaved saved;
  if (write.updateId) {
    store.updateItem(*write.updateId, write.changes);
  } else {
    saved.newId = store.addItem(*write.add);
  }
  try {
    if (write.conversions) {
      ProductSettingsChange change;
      change.conversions = *write.conversions;
      store.saveProductSettings(change);
    }
  } catch (...) {
    // The product is written; the page shows this and, for a new one, still closes.
    saved.laterFailure = std::current_exception();
  }
  return saved;
}

std::optional<ItemFormSnapshot> ItemFormModel::snapshot(const ItemFormContext& context) const {
  std::array<std::string, 4> typedPrices;
  // The enum value is the index, so the price kinds must stay numbered from 0 to 3 to fit the
  // array.
  for (const PriceKind kind : kPriceKinds)
    typedPrices[static_cast<std::size_t>(kind)] = prices.text(kind);
  try {
    if (editing()) return ItemFormSnapshot{std::nullopt, changes(context), typedPrices};
    // A new form opens without a sale price, which Save would refuse: the rest of what it
    // would write is compared at a price of nothing, and the typed price texts beside it.
    return ItemFormSnapshot{newItemAt(context, prices.salePrice().value_or(0)),
                            nlohmann::ordered_json(), typedPrices};
  } catch (const std::exception&) {
    // No snapshot means the form's content could not be worked out, for instance with an
    // unreadable opening count. holdsWorkSince() takes that as unsaved work.
    return std::nullopt;
  }
}

bool ItemFormModel::holdsWorkSince(const std::optional<ItemFormSnapshot>& start,
                                   const ItemFormContext& context) const {
  const auto now = snapshot(context);
  // Leans towards yes: a form that cannot be worked out now counts as holding work, and so does
  // one that could not be at the start but can be now.
  return !now || now != start;
}

ItemFormSaved ItemFormModel::save(ItemFormStore& store, const ItemFormContext& context) const {
  // prepare() finishes before write() begins, so an error in the form leaves the store as it was.
  return write(store, prepare(context));
}

}  // namespace morvane
