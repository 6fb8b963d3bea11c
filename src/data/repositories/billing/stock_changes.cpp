// Stock changes outside bills and edits of many products at once: an adjustment of one
// product in one place, the bulk edit of product fields (refused whole when any product
// fails a check), and transfers between places with their cancellation. Transfer
// numbers are read and recorded under the business's numbering lock, so two transfers
// of this computer never share a number.
#include <set>

#include "data/repositories/billing/item_checks.h"
#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing/number_text.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/billing_repository.h"

namespace morvane {
namespace {

// A missing value becomes an explicit JSON null, so the key stays in the payload and says that no
// place was named.
Payload textOrNull(const std::optional<std::string>& v) {
  return v ? Payload(*v) : Payload(nullptr);
}

// A missing key, a null and a value that is not text all read as none, so the barcode checks skip
// an edit that clears the barcode just as they skip one that never mentions it.
std::optional<std::string> textAt(const Payload& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// Records a signed change, not a new total: in thousandths, -1500 takes 1.5 off. Optional values
// that are absent or empty leave their key out of the payload.
void BillingRepository::adjustStock(const std::string& itemId, std::int64_t qtyDeltaMilli,
                                    const std::string& note,
                                    const std::optional<std::string>& godownId,
                                    const std::optional<std::string>& batchId,
                                    const std::vector<std::string>& serials) {
  require({"stock"});
  const std::string id = newId();
  Payload p = Payload::object();
  // The firm comes from the place given; without one the adjustment carries no firm_id.
  if (const auto firm = item_checks::godownFirm(*this, godownId)) p["firm_id"] = *firm;
  p["item_id"] = itemId;
  if (batchId) p["batch_id"] = *batchId;
  if (godownId) p["godown_id"] = *godownId;
  if (!serials.empty()) p["serials"] = serials;
  p["qty_delta_milli"] = qtyDeltaMilli;
  if (!note.empty()) p["note"] = note;
  p["occurred_at"] = nowIso();
  store_.record(op("stock_adjustment", "create", id, std::move(p)));
}

// Works in three passes: each edit is checked alone, then the edits against one another, then the
// operations are built. Nothing reaches the store until all three are through, which is what lets
// one bad product refuse the whole edit.
void BillingRepository::bulkUpdateItems(const ItemEdits& edits) {
  require({"items"});
  if (edits.empty()) return;
  std::set<std::string> barcodes;
  for (const auto& [itemId, fields] : edits) {
    if (!fields.is_object()) throw RepositoryArgumentError("Product changes are a map of fields.");
    item_checks::requireCostRight(*this, fields);
    item_checks::checkBarcode(db_, textAt(fields, "barcode"), itemId);
  }
  // The check above looks at the database, where none of these edits is stored yet, so it cannot
  // see two products being given the same new barcode here. The set catches the second one. Empty
  // barcodes are left out, so many products can be cleared at once.
  for (const auto& [itemId, fields] : edits) {
    const auto barcode = textAt(fields, "barcode");
    if (barcode && !barcode->empty() && !barcodes.insert(*barcode).second) throw BarcodeTaken();
  }
  // Read once, so all price rows of this edit take effect at the same moment.
  const std::string effectiveAt = nowIso();
  std::vector<SyncOp> ops;
  for (const auto& [itemId, fields] : edits) {
    ops.push_back(op("item", "update", itemId, fields));
    // A new sale price is recorded twice: on the item itself and as a dated item_price row. Edits
    // without that key add no price row.
    if (fields.contains("sale_price_paise")) {
      Payload price = Payload::object();
      price["item_id"] = itemId;
      price["sale_price_paise"] = fields.at("sale_price_paise");
      price["effective_at"] = effectiveAt;
      ops.push_back(op("item_price", "create", newId(), std::move(price)));
    }
  }
  store_.recordAll(ops);
}

std::string BillingRepository::createTransfer(const std::string& transferDate,
                                              const std::optional<std::string>& fromGodownId,
                                              const std::vector<TransferLineInput>& lines,
                                              const std::string& note,
                                              const std::optional<std::string>& toGodownId) {
  require({"stock"});
  // Two absent places are equal as well, so at least one side must be named.
  if (fromGodownId == toGodownId) {
    throw RepositoryArgumentError("Goods move from one place to another.");
  }
  if (lines.empty()) throw RepositoryArgumentError("Nothing to move.");

  const std::string prefix = "TRF-" + seriesCode_ + "-";
  // Held from reading the highest number until the transfer is recorded.
  auto lock = holdNumbering();
  // The text after the prefix is compared as a number, so 10 ranks above 9. SQL counts characters
  // from 1, hence size + 1: with the prefix TRF-A1- (7 characters) reading starts at the 8th, and
  // TRF-A1-0012 gives 12.
  const auto rows = db_.query(
      "SELECT max(CAST(substr(number, ?) AS INTEGER)) AS n FROM stock_transfers "
      "WHERE number LIKE ?",
      {static_cast<std::int64_t>(prefix.size() + 1), prefix + "%"});
  const auto& last = rows.at(0).at("n");
  // max() over no rows still returns one row, holding NULL. That reads as 0, so the first transfer
  // gets number 1.
  const std::int64_t lastNumber =
      std::holds_alternative<std::int64_t>(last) ? std::get<std::int64_t>(last) : 0;

  const std::string id = newId();
  // The source place decides the firm; the destination does so only when no source is named.
  const auto firm = item_checks::godownFirm(*this, fromGodownId ? fromGodownId : toGodownId);
  Payload p = Payload::object();
  p["number"] = prefix + paddedNumber(lastNumber + 1);
  p["transfer_date"] = transferDate;
  if (firm) p["firm_id"] = *firm;
  p["from_godown_id"] = textOrNull(fromGodownId);
  p["to_godown_id"] = textOrNull(toGodownId);
  if (const std::string n = trimmed(note); !n.empty()) p["note"] = n;
  Payload linePayloads = Payload::array();
  for (const auto& line : lines) {
    Payload l = Payload::object();
    l["id"] = newId();
    l["item_id"] = line.itemId;
    l["qty_milli"] = line.qtyMilli;
    if (line.batchId) l["batch_id"] = *line.batchId;
    if (!line.serials.empty()) l["serials"] = line.serials;
    linePayloads.push_back(std::move(l));
  }
  p["lines"] = std::move(linePayloads);
  store_.record(op("stock_transfer", "create", id, std::move(p)));
  return id;
}

// Records only the time of cancelling, under the transfer's own id; the lines are not read or
// written back here.
void BillingRepository::cancelTransfer(const std::string& id) {
  require({"stock"});
  Payload p = Payload::object();
  p["cancelled_at"] = nowIso();
  store_.record(op("stock_transfer", "cancel", id, std::move(p)));
}

}  // namespace morvane
