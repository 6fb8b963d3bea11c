// The follow-up documents of a saved one, read from the invoices that name it as their
// source.
#include "data/repositories/billing/follow_ups.h"

namespace morvane {

std::optional<std::string> blockingKind(const std::string& kind, bool forBin) {
  if (kind == "sale") return "credit_note";
  if (kind == "purchase") return "debit_note";
  if (kind == "delivery_challan" && forBin) return "sale";
  return std::nullopt;
}

bool hasFollowUp(AppDatabase& db, const std::string& id, const std::string& kind) {
  return !db.query(
                "SELECT 1 FROM invoices WHERE source_document_id = ? AND type = ? AND status = "
                "'final' LIMIT 1",
                {id, kind})
              .empty();
}

}  // namespace morvane
