// The per-bill sums: the bill ids are interned once, each id's sum kept by its place.
#include "data/repositories/queries/bill_amounts.h"

#include "core/money/int_math.h"

namespace morvane {

// The column order is fixed by add(), which reads the bill id from column 0 and the amount from
// column 1.
std::string BillAmounts::paidStatement(std::string_view condition) {
  return "SELECT a.invoice_id, a.amount_paise FROM payment_allocations a JOIN payments p ON "
         "p.id = a.payment_id AND p.status = 'active'" +
         std::string(condition);
}

std::string BillAmounts::madeFromStatement(std::string_view types, std::string_view condition) {
  // A final document with total 11800, TDS 100 and TCS 50 yields 11800 - 100 + 50 = 11750.
  return "SELECT r.source_document_id, r.total_paise - r.tds_paise + r.tcs_paise FROM invoices "
         "r WHERE r.source_document_id IS NOT NULL AND r.type IN (" +
         std::string(types) + ") AND r.status = 'final'" + std::string(condition);
}

void BillAmounts::add(const RowCursor& row) {
  const auto bill = row.optText(0);
  if (!bill) return;
  const std::uint32_t id = bills_.intern(*bill);
  // An id equal to the size is a bill's first row: with two bills held, the third gets id 2 and
  // its slot opens at 0 before the sum below indexes it.
  if (id == paise_.size()) paise_.push_back(0);
  paise_[id] = IntMath::add(paise_[id], row.integer(1));
}

std::int64_t BillAmounts::of(std::string_view billId) const {
  const std::uint32_t id = bills_.find(billId);
  // kNone must be ruled out before indexing, since it is no place in paise_.
  return id == TextIds::kNone ? 0 : paise_[id];
}

}  // namespace morvane
