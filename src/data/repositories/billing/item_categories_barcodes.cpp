// Categories and in-store barcodes of products: moving products to a category, renaming
// a category on every live product, and numbering EAN-13 codes in this computer's own
// series after the highest number it has used (deleted products count, so a number is
// never given twice).
#include "data/repositories/billing_repository.h"
#include "domain/barcode/ean13.h"

namespace morvane {
namespace {

std::optional<std::string> textOf(const ResultRow& row, const char* key) {
  const auto& v = row.at(key);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

Payload categoryPayload(const std::optional<std::string>& category) {
  Payload p = Payload::object();
  p["category"] = category ? Payload(*category) : Payload(nullptr);
  return p;
}

}  // namespace

void BillingRepository::moveToCategory(const std::vector<std::string>& itemIds,
                                       const std::optional<std::string>& category) {
  require({"items"});
  std::vector<SyncOp> ops;
  for (const auto& id : itemIds) {
    const auto rows = db_.query("SELECT category FROM items WHERE id = ?", {id});
    if (rows.empty() || textOf(rows.front(), "category") == category) continue;
    ops.push_back(op("item", "update", id, categoryPayload(category)));
  }
  if (!ops.empty()) store_.recordAll(ops);
}

void BillingRepository::renameCategory(const std::string& from,
                                       const std::optional<std::string>& to) {
  require({"items"});
  std::vector<SyncOp> ops;
  for (const auto& row :
       db_.query("SELECT id FROM items WHERE deleted_at IS NULL AND category = ?", {from})) {
    ops.push_back(op("item", "update", *textOf(row, "id"), categoryPayload(to)));
  }
  if (!ops.empty()) store_.recordAll(ops);
}

namespace {

std::int64_t lastInStoreNumber(AppDatabase& db, const std::string& seriesCode) {
  std::int64_t last = 0;
  for (const auto& row :
       db.query("SELECT barcode FROM items WHERE barcode IS NOT NULL AND barcode <> ''")) {
    const auto number = Ean13::inStoreNumber(*textOf(row, "barcode"), seriesCode);
    if (number && *number > last) last = *number;
  }
  return last;
}

}  // namespace

std::string BillingRepository::nextInStoreBarcode() {
  return Ean13::inStore(seriesCode_, lastInStoreNumber(db_, seriesCode_) + 1);
}

std::int64_t BillingRepository::makeBarcodes(const std::vector<std::string>& itemIds) {
  require({"items"});
  // From reading the last number to recording, so no two makers hand out one code.
  auto lock = holdNumbering();
  const std::set<std::string> wanted(itemIds.begin(), itemIds.end());
  std::int64_t number = lastInStoreNumber(db_, seriesCode_);
  std::vector<SyncOp> ops;
  for (const auto& row : db_.query("SELECT id, barcode FROM items WHERE deleted_at IS NULL")) {
    const std::string id = *textOf(row, "id");
    if (wanted.count(id) == 0) continue;
    const auto barcode = textOf(row, "barcode");
    if (barcode && !barcode->empty()) continue;
    Payload p = Payload::object();
    p["barcode"] = Ean13::inStore(seriesCode_, ++number);
    ops.push_back(op("item", "update", id, std::move(p)));
  }
  if (!ops.empty()) store_.recordAll(ops);
  return static_cast<std::int64_t>(ops.size());
}

}  // namespace morvane
