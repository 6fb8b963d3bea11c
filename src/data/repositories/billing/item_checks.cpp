// The shared product checks: cost fields need the right "purchases", a barcode belongs
// to one live product, and a place's stock belongs to its godown's firm.
#include "data/repositories/billing/item_checks.h"

#include "data/repositories/billing/item_errors.h"

namespace morvane::item_checks {

// The presence of a key is enough: a cost sent as zero or null still counts. Fields that are not
// an object hold no cost key.
bool hasCostKey(const Payload& fields) {
  if (!fields.is_object()) return false;
  for (const char* key :
       {"purchase_price_paise", "purchase_price_includes_tax", "opening_unit_cost_paise"}) {
    if (fields.contains(key)) return true;
  }
  return false;
}

void requireCostRight(const BillingRepository& repo, const Payload& fields) {
  if (hasCostKey(fields) && !repo.can("purchases")) throw NotAllowed({"purchases"});
}

void checkBarcode(AppDatabase& db, const std::optional<std::string>& barcode,
                  const std::string& ownId) {
  // Products without a barcode never collide with each other, because an empty one is not looked
  // up.
  if (!barcode || barcode->empty()) return;
  // Leaving out `ownId` lets a product be saved again with the barcode it already carries; deleted
  // products do not hold theirs back.
  const auto rows = db.query(
      "SELECT count(*) AS n FROM items WHERE barcode = ? AND deleted_at IS NULL AND id <> ?",
      {*barcode, ownId});
  if (std::get<std::int64_t>(rows.at(0).at("n")) > 0) throw BarcodeTaken();
}

std::optional<std::string> godownFirm(BillingRepository& repo,
                                      const std::optional<std::string>& godownId) {
  if (!godownId) return repo.firmId();
  const auto rows = repo.database().query("SELECT firm_id FROM godowns WHERE id = ?", {*godownId});
  // An unknown godown and one whose firm_id is NULL or empty all fall through to the repository's
  // current firm.
  if (!rows.empty()) {
    const auto& v = rows.front().at("firm_id");
    if (const auto* firm = std::get_if<std::string>(&v); firm && !firm->empty()) return *firm;
  }
  return repo.firmId();
}

}  // namespace morvane::item_checks
