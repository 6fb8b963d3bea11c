// The checks and reads that the product and stock operations of the repository share:
// the right that cost fields need, the barcode that only one live product may carry,
// and the firm whose stock a place holds. Free functions over the repository's public
// frame, so every operation file applies the same rule.
#pragma once

#include <optional>
#include <string>

#include "data/repositories/billing_repository.h"

namespace morvane::item_checks {

// True when the fields hold a key that reveals what the business pays.
bool hasCostKey(const Payload& fields);
// NotAllowed listing "purchases" when the fields hold a cost key and the user lacks it.
void requireCostRight(const BillingRepository& repo, const Payload& fields);
// BarcodeTaken when a product other than `ownId` that is not deleted carries exactly
// this barcode; an empty or missing barcode passes.
void checkBarcode(AppDatabase& db, const std::optional<std::string>& barcode,
                  const std::string& ownId);
// The godown's firm, else the repository's current firm (also for the main place).
std::optional<std::string> godownFirm(BillingRepository& repo,
                                      const std::optional<std::string>& godownId);

}  // namespace morvane::item_checks
