// New and changed products: a product with its opening stock, batches and serial
// numbers; edits that keep barcodes unique, cost fields behind the right "purchases" and
// a traded product from becoming a service; a price taken over from a bill line; and a
// batch of a product. Every refusal comes before anything is recorded.
#include "data/repositories/billing/item_checks.h"
#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing/recycle_bin_check.h"
#include "data/repositories/billing_repository.h"
#include "data/store/store_errors.h"
#include "domain/ids/deterministic_id.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

// Product input is gathered into a Payload map, wrapped by op into a sync operation and handed to
// store_. addItem and saveBatch build the map key by key, while updateItem passes the caller's
// changes on unaltered. setPriceFromLine works out only the fields that differ and ends in
// updateItem, so a price from a bill line meets the same checks as an edit by hand. The checks
// refuse by throwing, which is why they must stay ahead of the record calls.
bool filled(const std::optional<std::string>& v) { return v && !v->empty(); }

// A key that is absent or holds something other than text gives nullopt instead of a type error;
// an empty text is returned as it is.
std::optional<std::string> textAt(const Payload& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

Item itemById(AppDatabase& db, const std::string& id) {
  auto rows = db.select(db.items(), "WHERE id = ?", {id});
  if (rows.empty()) throw MissingRowError("No product " + id);
  return std::move(rows.front());
}

}  // namespace

std::string BillingRepository::addItem(const ItemInput& in) {
  require({"items", "stock"});
  requireAction({"items", "stock"}, "create");
  // Anything but an object is replaced by an empty one, so the lookups and key writes below work
  // on a map.
  const Payload fields = in.fields.is_object() ? in.fields : Payload::object();
  item_checks::requireCostRight(*this, fields);
  const std::string id = newId();
  item_checks::checkBarcode(db_, in.barcode, id);
  const bool service = textAt(fields, "kind") == std::optional<std::string>("service");

  // The free fields go in first, so the typed members written after them win on the same key.
  // Category, barcode, low stock and HSN/SAC are written only when given, which leaves a value
  // from the free fields standing.
  Payload p = fields;
  if (filled(in.category)) p["category"] = *in.category;
  if (filled(in.barcode)) p["barcode"] = *in.barcode;
  if (in.lowStockMilli) p["low_stock_milli"] = *in.lowStockMilli;
  p["name"] = in.name;
  p["unit"] = in.unit;
  p["sale_price_paise"] = in.salePricePaise;
  p["tax_rate_id"] = in.taxRateId ? Payload(*in.taxRateId) : Payload(nullptr);
  if (filled(in.hsnSac)) p["hsn_sac"] = *in.hsnSac;
  p["price_includes_tax"] = in.priceIncludesTax;
  // A service is not stock-tracked even when the caller asks for it, and this also skips the whole
  // opening stock block.
  const bool tracked = in.trackStock && !service;
  p["track_stock"] = tracked;

  // Opening date, serial numbers and godown are recorded only along with an opening quantity or at
  // least one batch.
  if (tracked && (in.openingStockMilli != 0 || !in.openingBatches.empty())) {
    if (in.openingStockMilli != 0) p["opening_stock_milli"] = in.openingStockMilli;
    p["opening_stock_date"] = in.openingDate.value_or(today());
    if (!in.openingBatches.empty()) {
      Payload batches = Payload::array();
      for (const auto& batch : in.openingBatches) batches.push_back(batch.toJson());
      p["opening_batches"] = std::move(batches);
    }
    if (!in.openingSerials.empty()) p["opening_serials"] = in.openingSerials;
    if (in.openingGodownId) p["opening_godown_id"] = *in.openingGodownId;
    if (const auto firm = item_checks::godownFirm(*this, in.openingGodownId)) {
      p["opening_firm_id"] = *firm;
    }
  }
  store_.record(op("item", "create", id, std::move(p)));
  return id;
}

void BillingRepository::updateItem(const std::string& id, const Payload& changes) {
  require({"items"});
  if (changes.empty()) return;
  if (!changes.is_object()) throw RepositoryArgumentError("Product changes are a map of fields.");
  refuseInRecycleBin(db_, EditedTable::items, id);
  item_checks::requireCostRight(*this, changes);
  item_checks::checkBarcode(db_, textAt(changes, "barcode"), id);
  // Opening stock alone does not block the change to a service, because hasStockMovements leaves
  // out entries of kind 'opening'.
  if (textAt(changes, "kind") == std::optional<std::string>("service") && hasStockMovements(id)) {
    throw BecomesService();
  }
  std::vector<SyncOp> ops;
  ops.push_back(op("item", "update", id, changes));
  // A sale price in the changes also adds a dated item_price entry. Both operations go through one
  // recordAll call, with the product update first.
  if (changes.contains("sale_price_paise")) {
    Payload price = Payload::object();
    price["item_id"] = id;
    price["sale_price_paise"] = changes.at("sale_price_paise");
    price["effective_at"] = nowIso();
    ops.push_back(op("item_price", "create", newId(), std::move(price)));
  }
  store_.recordAll(ops);
}

bool BillingRepository::hasStockMovements(const std::string& itemId) {
  const auto rows = db_.query(
      "SELECT EXISTS (SELECT 1 FROM stock_movements WHERE item_id = ? AND kind <> 'opening') "
      "AS found",
      {itemId});
  // EXISTS yields one row holding 0 or 1 even when there are no movements, so reading row 0 needs
  // no check for emptiness.
  return std::get<std::int64_t>(rows.at(0).at("found")) != 0;
}

void BillingRepository::setPriceFromLine(const std::string& itemId, bool priceIncludesTax,
                                         std::int64_t linePricePaise, bool supplierBill,
                                         std::int64_t unitSizeMilli) {
  const Item item = itemById(db_, itemId);
  // The unit size is the divisor below, so zero must be refused here.
  if (unitSizeMilli < 1) throw RepositoryArgumentError("A line's unit size is above 0.");
  std::int64_t priceUnit = 1000;
  // The product's own base size counts only when a base unit is set and the size is at least 1;
  // otherwise the price is for 1000 thousandths, one whole unit.
  if (filled(item.baseUnit)) {
    priceUnit = item.baseSizeMilli && *item.baseSizeMilli >= 1 ? *item.baseSizeMilli : 1000;
  }
  // Scales the line's price to the product's price unit: 12000 paise for a unit size of 12000
  // gives 12000 * 1000 / 12000 = 1000 paise, or 500 paise with a base size of 500.
  const std::int64_t price = mulDivRoundAway(linePricePaise, priceUnit, unitSizeMilli);

  Payload changes = Payload::object();
  if (supplierBill) {
    // Compared as optionals, so a product without a purchase price counts as different and gets
    // one, even if the price is 0.
    if (item.purchasePricePaise != std::optional<std::int64_t>(price)) {
      changes["purchase_price_paise"] = price;
    }
    if (item.purchasePriceIncludesTax != std::optional<bool>(priceIncludesTax)) {
      changes["purchase_price_includes_tax"] = priceIncludesTax;
    }
  } else {
    const bool priceChanges = item.salePricePaise != price;
    if (priceChanges) changes["sale_price_paise"] = price;
    if (item.priceIncludesTax != priceIncludesTax) changes["price_includes_tax"] = priceIncludesTax;
    // The stored discount is cleared along with a changed sale price; the null is sent only when
    // there is a discount to clear.
    if (priceChanges && item.saleMrpDiscountBp) changes["sale_mrp_discount_bp"] = nullptr;
  }
  // When nothing differs the map is empty, and updateItem returns after its rights check without
  // recording a price entry.
  updateItem(itemId, changes);
}

std::string BillingRepository::saveBatch(const std::string& itemId, const std::string& number,
                                         const std::optional<std::string>& expiryOn) {
  require({"items", "stock", "purchases"});
  // The id is worked out from the product and batch number instead of being drawn from newId, so
  // it depends on those two alone.
  const std::string id = DeterministicId::batch(itemId, number);
  Payload p = Payload::object();
  p["item_id"] = itemId;
  p["number"] = DeterministicId::batchNumber(number);
  if (expiryOn) p["expiry_on"] = *expiryOn;
  store_.record(op("batch", "create", id, std::move(p)));
  return id;
}

}  // namespace morvane
