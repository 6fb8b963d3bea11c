// Payment rows, allocations and their journals.
#include "data/store/payment_ops.h"

#include "core/time/business_date.h"
#include "data/store/dropped_ops.h"
#include "data/store/entity_fields.h"
#include "data/store/payload_readers.h"
#include "data/store/posting_writer.h"
#include "data/store/row_writes.h"
#include "data/store/version_stamps.h"
#include "domain/ids/deterministic_id.h"
#include "domain/posting/account_code.h"
#include "domain/posting/bill_versions.h"
#include "domain/posting/posting_rules.h"
#include "domain/posting/source_type.h"

namespace morvane::payment_ops {
namespace {

using K = FieldKind;
using U = UpdateReader;

// Applies payment operations to the payment rows and posts their journals. A create stores the
// row, then its allocations, then one journal; a cancel and a move to or from the bin change the
// stored row first and then post or mirror. The posting input comes from the payload for a create
// and from the stored row for a later step, so a later journal follows what was stored. Bin moves
// are tied to the row's version, which also goes into the ids of the journals they write or
// mirror. The last function hands payments without a party over to one.
constexpr FieldSpec kPayment[] = {
    {"firm_id", K::Text, OnCreate::Null, U::None},
    {"party_id", K::Text, OnCreate::Null, U::None},
    {"direction", K::Text, OnCreate::Required, U::None},
    {"mode", K::Text, OnCreate::Required, U::None},
    {"amount_paise", K::Integer, OnCreate::Required, U::None},
    {"discount_paise", K::Integer, OnCreate::Default, U::None},
    {"tds_paise", K::Integer, OnCreate::Default, U::None},
    {"tcs_paise", K::Integer, OnCreate::Default, U::None},
    {"account_id", K::Text, OnCreate::Null, U::None},
    {"paid_on", K::Text, OnCreate::Required, U::None},
    {"reference", K::Text, OnCreate::Null, U::None},
    {"note", K::Text, OnCreate::Null, U::None},
    {"receipt_number", K::Text, OnCreate::Null, U::None},
    {"with_bill", K::Boolean, OnCreate::Null, U::None},
    {"made_by_name", K::Text, OnCreate::Null, U::None, {}, 0, "created_by_name"},
};

std::optional<Payment> findPayment(StoreContext& ctx, const std::string& id) {
  auto found = ctx.db.select(ctx.db.payments(), "WHERE id = ?", {id});
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

// Fills the same fields that _paymentDoc reads from a payload, so a cancel or restore is posted
// from the same kind of input as the create. A field that changes the posting has to be filled in
// both places, or the later journal would differ from the first.
PaymentDoc storedDoc(const Payment& row) {
  PaymentDoc doc;
  doc.id = row.id;
  doc.partyId = row.partyId;
  doc.direction = PaymentDirection::from(row.direction);
  doc.mode = PaymentMode::from(row.mode);
  doc.amountPaise = row.amountPaise;
  doc.paidOn = row.paidOn;
  doc.discountPaise = row.discountPaise;
  doc.accountId = row.accountId;
  doc.tdsPaise = row.tdsPaise;
  doc.tcsPaise = row.tcsPaise;
  return doc;
}

}  // namespace

// The discount and the two tax amounts may be missing and then count as 0; the party and the
// account may be missing and stay empty. The other fields are read as required ones.
PaymentDoc _paymentDoc(const std::string& id, const Payload& p) {
  PaymentDoc doc;
  doc.id = id;
  doc.partyId = payload::optText(p, "party_id");
  doc.direction = PaymentDirection::from(payload::text(p, "direction"));
  doc.mode = PaymentMode::from(payload::text(p, "mode"));
  doc.amountPaise = payload::integer(p, "amount_paise");
  doc.paidOn = payload::text(p, "paid_on");
  doc.discountPaise = payload::optInteger(p, "discount_paise").value_or(0);
  doc.accountId = payload::optText(p, "account_id");
  doc.tdsPaise = payload::optInteger(p, "tds_paise").value_or(0);
  doc.tcsPaise = payload::optInteger(p, "tcs_paise").value_or(0);
  return doc;
}

void createPayment(StoreContext& ctx, const SyncOp& op) {
  ColumnValues values{{"id", op.entityId}};
  for (auto& column : createColumns(kPayment, op.payload)) values.push_back(std::move(column));
  values.emplace_back("created_by", op.userId ? SqlValue{*op.userId} : SqlValue{});
  // A payment already stored keeps its row, allocations and journal: the journal's rows
  // are named by the payment, so a create with other content would meet some of them and
  // leave the books with a row that no longer matches, or a journal that no longer balances.
  if (!rows::insertUnlessPresent(ctx.db, ctx.db.payments(), values)) return;
  // Only a payment stored just now gets here. A payload without allocations gives an empty list,
  // so the journal is still posted and no allocation row is written.
  for (const auto& allocation :
       payload::optObjects(op.payload, "allocations").value_or(std::vector<Payload>{})) {
    rows::upsert(ctx.db, ctx.db.paymentAllocations(),
                 {{"id", payload::text(allocation, "id")},
                  {"payment_id", op.entityId},
                  {"invoice_id", payload::text(allocation, "invoice_id")},
                  {"amount_paise", payload::integer(allocation, "amount_paise")}});
  }
  _post(ctx, PostingRules::payment(_paymentDoc(op.entityId, op.payload)),
        payload::optText(op.payload, "firm_id"));
}

void cancelPayment(StoreContext& ctx, const SyncOp& op) {
  const DateTime at = payload::instant(op.payload, "cancelled_at");
  const auto row = findPayment(ctx, op.entityId);
  // Not stored here (another firm's), or already reversed by its move to the bin.
  if (!row || row->status == "deleted") return;
  // With 100 stored, a cancel at 160 moves the time to 160 and one at 120 then changes nothing, so
  // the stored time is the same in whichever order the two arrive. Returning here keeps a second
  // cancel from posting.
  if (row->status == "cancelled") {
    // Cancelled again: it keeps the later time, and its one cancel journal.
    if (!row->cancelledAt || row->cancelledAt->unixSeconds() < at.unixSeconds()) {
      rows::update(ctx.db, ctx.db.payments(), {{"cancelled_at", at.unixSeconds()}}, row->id);
    }
    return;
  }
  rows::update(ctx.db, ctx.db.payments(),
               {{"status", std::string("cancelled")}, {"cancelled_at", at.unixSeconds()}}, row->id);
  // The row was read before the update, which is enough because the posting input does not carry
  // the status. The journal is dated by the business day of the cancel, not by the day of the
  // payment.
  _post(ctx, PostingRules::paymentCancelled(storedDoc(*row), BusinessDate::of(at)), row->firmId);
}

// Serves both directions: "delete" takes an active payment to deleted, and any other operation
// type takes a deleted one back to active. For example, a delete with base 1 leaves version 2 and
// a mirror numbered 2; a restore with base 2 then leaves version 3 and a journal under version 3's
// ids.
void binPayment(StoreContext& ctx, const SyncOp& op) {
  const bool deleting = op.opType == "delete";
  const auto row = findPayment(ctx, op.entityId);
  const std::int64_t base = payload::optInteger(op.payload, "base_version").value_or(1);
  // A move already applied has raised the version, so the same move again stops here. A cancelled
  // payment matches neither status and is never moved.
  if (!row || row->version != base || row->status != (deleting ? "active" : "deleted")) return;
  if (!version_stamps::madeOn(ctx.db, op, base)) return;
  if (droppedBefore(ctx.db, op)) return;
  // Money taken with a bill goes to the bin and back with it: where the bill's move lost
  // to another counter's change, its payments stay as that change left them.
  if (const auto bill = payload::optText(op.payload, "with_bill_id")) {
    // The bill has to have moved first: its payment goes to the bin only once the bill is deleted,
    // and comes back only once the bill is final again. A bill that is not stored counts as a lost
    // move.
    const auto found = ctx.db.query("SELECT status FROM invoices WHERE id = ?", {*bill});
    if (found.empty() ||
        rows::textOf(found.front(), "status") != (deleting ? "deleted" : "final")) {
      return keepDropped(ctx.db, op);
    }
  }
  rows::update(ctx.db, ctx.db.payments(),
               {{"status", std::string(deleting ? "deleted" : "active")}, {"version", base + 1}},
               row->id);
  // The mirror is looked up by the id of the journal at the base version, while the restore posts
  // under the raised version. With the old ids the restored rows would be ignored as already
  // present.
  if (deleting) {
    _reverse(
        ctx,
        {DeterministicId::versioned(base, DeterministicId::journal(SourceType::payment, row->id))},
        {}, base + 1, row->id);
  } else {
    _post(ctx, BillVersions::versioned(PostingRules::payment(storedDoc(*row)), base + 1),
          row->firmId);
  }
  // Reached only when the move was carried out; the early returns above leave no stamp.
  version_stamps::made(ctx.db, op);
}

void _givePaymentsToParty(StoreContext& ctx, const std::string& billId,
                          const std::string& partyId) {
  // DISTINCT gives a payment once even when several of its allocations name the bill. The list is
  // read before the updates, which take the payments out of the party_id IS NULL condition.
  const auto taken = ctx.db.query(
      "SELECT DISTINCT p.id AS id FROM payments p JOIN payment_allocations a ON a.payment_id = "
      "p.id WHERE a.invoice_id = ? AND p.party_id IS NULL",
      {billId});
  for (const auto& row : taken) {
    const std::string id = rows::textOf(row, "id").value_or("");
    rows::update(ctx.db, ctx.db.payments(), {{"party_id", partyId}}, id);
    // Only receivable lines without a party change, so applying this again alters nothing. The
    // match is by source, not by journal id, which is how lines of several versions are reached
    // together.
    ctx.db.execute(
        "UPDATE ledger_entries SET party_id = ? WHERE source_id = ? AND source_type IN (?, ?) "
        "AND account = ? AND party_id IS NULL",
        {partyId, id, std::string(SourceType(SourceType::payment).code()),
         std::string(SourceType(SourceType::paymentCancel).code()),
         std::string(AccountCode(AccountCode::receivables).code())});
  }
}

}  // namespace morvane::payment_ops
