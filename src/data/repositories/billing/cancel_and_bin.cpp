// Cancelling, binning and restoring saved documents, with the payments taken together
// with a bill moving to the bin and back beside it, and the money of a cancelled bill paid
// back or left as the party's advance; and restoring parties, items and staff members. Bin and
// restore carry the version read, so the local store skips them when another computer changed the
// row in between.
#include "data/repositories/billing/follow_ups.h"
#include "data/repositories/billing_repository.h"
#include "data/store/return_room.h"
#include "data/store/store_errors.h"

namespace morvane {
namespace {

std::vector<std::string> rightsOfKind(const std::string& kind) {
  if (kind == "purchase" || kind == "purchase_order" || kind == "debit_note") return {"purchases"};
  if (kind == "quotation" || kind == "proforma" || kind == "sale_order") {
    return {"orders", "billing"};
  }
  return {"billing"};
}

Invoice billById(AppDatabase& db, const std::string& id) {
  auto rows = db.select(db.invoices(), "WHERE id = ?", {id});
  if (rows.empty()) throw MissingRowError("No bill " + id);
  return std::move(rows.front());
}

}  // namespace

void BillingRepository::cancelBill(const std::string& id, const std::string& reason,
                                   MoneyBack back) {
  const Invoice bill = billById(db_, id);
  require(rightsOfKind(bill.type));
  requireAction(UserGrid::documentRows(bill.type), "cancel", bill.firmId);
  // Cancelling is for good: a document already cancelled or in the bin stays as it is.
  if (bill.status == "cancelled") throw RepositoryArgumentError("This bill is already cancelled.");
  if (bill.status != "final") throw RepositoryArgumentError("This bill is in the Recycle bin.");
  if (const auto blocking = blockingKind(bill.type, false);
      blocking && hasFollowUp(db_, id, *blocking)) {
    throw BillHasReturns(false);
  }
  Payload p = {{"type", bill.type}, {"cancelled_at", nowIso()}};
  if (!reason.empty()) p["cancel_reason"] = reason;
  std::vector<SyncOp> ops;
  ops.push_back(op("invoice", "cancel", id, std::move(p)));
  if (!bill.partyId || back == MoneyBack::refund) {
    for (SyncOp& refund : moneyBackOps(bill, paidOnBill(id))) ops.push_back(std::move(refund));
  }
  store_.recordAll(ops);
}

void BillingRepository::deleteBill(const std::string& id) { bin(id, true); }
void BillingRepository::restoreBill(const std::string& id) { bin(id, false); }

void BillingRepository::bin(const std::string& id, bool isDelete) {
  const Invoice bill = billById(db_, id);
  require(rightsOfKind(bill.type));
  if (!can("owner")) {
    const auto rows = UserGrid::documentRows(bill.type);
    if (!grid_.permissions() || !grid_.forFirm(bill.firmId).canAny(rows, "delete")) {
      throw NotAllowed(rows);
    }
  }
  if (bill.status != (isDelete ? "final" : "deleted")) {
    throw RepositoryArgumentError(std::string("This bill is not ") +
                                  (isDelete ? "saved" : "in the Recycle bin") + ".");
  }
  if (booksClosedUntil_ && bill.invoiceDate <= *booksClosedUntil_) {
    throw PeriodClosed(*booksClosedUntil_);
  }
  if (isDelete) {
    if (const auto blocking = blockingKind(bill.type, true);
        blocking && hasFollowUp(db_, id, *blocking)) {
      if (bill.type == "delivery_challan") throw SlipBilled();
      throw BillHasReturns(true);
    }
  } else {
    // Another return may have taken the same goods while this one was in the bin.
    switch (roomToRestore(db_, bill)) {
      case ReturnRoom::Fits:
        break;
      case ReturnRoom::BillNotFinal:
        throw RepositoryArgumentError("Only a final sale or supplier bill takes returns.");
      case ReturnRoom::MoreThanLeft:
        throw RepositoryArgumentError("More than is left to return.");
    }
  }
  const auto companions = db_.query(
      "SELECT p.id, p.version FROM payments p WHERE p.status = ? "
      "AND EXISTS (SELECT 1 FROM payment_allocations a WHERE a.payment_id = p.id AND "
      "a.invoice_id = ?) "
      "AND NOT EXISTS (SELECT 1 FROM payment_allocations a WHERE a.payment_id = p.id AND "
      "a.invoice_id <> ?) "
      "AND (p.with_bill = 1 OR (p.with_bill IS NULL AND (p.receipt_number IS NULL OR "
      "p.receipt_number = '') AND p.paid_on = ?)) ORDER BY p.rowid",
      {std::string(isDelete ? "active" : "deleted"), id, id, bill.invoiceDate});

  const std::string at = nowIso();
  Payload p = {{"type", bill.type}, {"base_version", bill.version}};
  p[isDelete ? "deleted_at" : "restored_at"] = at;
  if (madeByName_) p["made_by_name"] = *madeByName_;
  std::vector<SyncOp> ops;
  ops.push_back(op("invoice", isDelete ? "delete" : "restore", id, std::move(p)));
  for (const auto& row : companions) {
    // Named with the bill, so the payment moves only where the bill's move applies.
    ops.push_back(
        op("payment", isDelete ? "delete" : "restore", std::get<std::string>(row.at("id")),
           {{"base_version", std::get<std::int64_t>(row.at("version"))}, {"with_bill_id", id}}));
  }
  store_.recordAll(ops);
}

void BillingRepository::restore(const std::string& kind, const std::string& id) {
  std::string right;
  if (kind == "party") {
    right = "parties";
  } else if (kind == "item") {
    right = "items";
  } else if (kind == "staff") {
    right = "attendance";
  } else {
    throw RepositoryArgumentError("Nothing to restore: " + kind);
  }
  require({right});
  store_.record(op(kind, "restore", id, Payload::object()));
}

}  // namespace morvane
