// Transfer, staff payment, attendance and money movement rows and their postings.
#include "data/store/document_ops.h"

#include "core/time/business_date.h"
#include "data/store/entity_fields.h"
#include "data/store/field_merge.h"
#include "data/store/payload_readers.h"
#include "data/store/posting_writer.h"
#include "data/store/row_writes.h"
#include "data/store/store_errors.h"
#include "domain/posting/posting_rules.h"

namespace morvane::document_ops {
namespace {

using K = FieldKind;
using U = UpdateReader;

// A missing or null key makes the create fail in createValue with a PayloadTypeError, before any
// row is written. U::None fits every field in this file's tables: a stored document is not merged
// field by field, only cancelled.
constexpr FieldSpec req(std::string_view key, K kind) {
  return {key, kind, OnCreate::Required, U::None};
}
constexpr FieldSpec opt(std::string_view key) { return {key, K::Text, OnCreate::Null, U::None}; }

// `lines` is not listed, so createColumns ignores it and createTransfer reads it from the payload
// itself.
constexpr FieldSpec kTransfer[] = {
    req("number", K::Text), req("transfer_date", K::Text),
    opt("from_godown_id"),  opt("to_godown_id"),
    opt("firm_id"),         opt("note"),
};

// A payment sent without advance_deducted_paise stores 0, the spec's integerDefault, while an
// absent month, account_id or note stores NULL. The payload's made_by_name lands in the column
// created_by_name.
constexpr FieldSpec kStaffPayment[] = {
    req("staff_id", K::Text),
    req("kind", K::Text),
    opt("month"),
    req("amount_paise", K::Integer),
    {"advance_deducted_paise", K::Integer, OnCreate::Default, U::None},
    req("mode", K::Text),
    opt("account_id"),
    req("paid_on", K::Text),
    opt("note"),
    {"made_by_name", K::Text, OnCreate::Null, U::None, {}, 0, "created_by_name"},
};

// The two sides are not alike: a movement must say where the money goes, but may leave out
// from_kind, and movementDoc then leaves the document's fromKind unset.
constexpr FieldSpec kMoneyMovement[] = {
    req("kind", K::Text),
    opt("from_kind"),
    opt("from_account_id"),
    req("to_kind", K::Text),
    opt("to_account_id"),
    req("amount_paise", K::Integer),
    req("moved_on", K::Text),
    opt("note"),
    {"made_by_name", K::Text, OnCreate::Null, U::None, {}, 0, "created_by_name"},
};

// An operation without a user stores NULL in created_by.
SqlValue userOf(const SyncOp& op) { return op.userId ? SqlValue{*op.userId} : SqlValue{}; }

// False when the document is already stored: it then keeps its row and what it posted.
// Its journal and movement rows are named by the document, so a create with other content
// would meet some of them and leave a row that no longer matches its postings, or a
// journal that no longer balances.
bool insertDocument(StoreContext& ctx, const TableDescription& table, FieldSpecs specs,
                    const SyncOp& op) {
  ColumnValues values{{"id", op.entityId}};
  // createColumns checks the whole payload here, so a wrong type or a missing required key throws
  // before the insert is tried.
  for (auto& column : createColumns(specs, op.payload)) values.push_back(std::move(column));
  values.emplace_back("created_by", userOf(op));
  // The result is what callers use to decide whether to post. They must stop on false, or the same
  // document would be posted again.
  return rows::insertUnlessPresent(ctx.db, table, values);
}

// Builds the document from the stored rows, not from the payload, so a create and a later cancel
// post from the same data. The transfer's row must be stored first, otherwise this throws
// MissingRowError.
TransferDoc transferDoc(StoreContext& ctx, const std::string& id) {
  auto transfers = ctx.db.select(ctx.db.stockTransfers(), "WHERE id = ?", {id});
  if (transfers.empty()) throw MissingRowError("No stored transfer " + id);
  const StockTransfer& t = transfers.front();
  TransferDoc doc{t.id, t.transferDate, t.fromGodownId, t.toGodownId, {}, t.firmId};
  // Ordering by position gives the lines back in the order createTransfer numbered them, whatever
  // order the table would return.
  for (const auto& line : ctx.db.select(ctx.db.stockTransferLines(),
                                        "WHERE transfer_id = ? ORDER BY position", {id})) {
    doc.lines.push_back(
        {line.id, line.itemId, line.qtyMilli, line.batchId, storedSerials(line.serials)});
  }
  return doc;
}

// An absent payment is a normal answer here, which lets cancelStaffPayment skip it.
// storedStaffPayment is the variant for callers that have just made sure of the row.
std::optional<StaffPayment> findStaffPayment(StoreContext& ctx, const std::string& id) {
  auto found = ctx.db.select(ctx.db.staffPayments(), "WHERE id = ?", {id});
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

StaffPayment storedStaffPayment(StoreContext& ctx, const std::string& id) {
  auto found = findStaffPayment(ctx, id);
  if (!found) throw MissingRowError("No stored staff payment " + id);
  return std::move(*found);
}

// Uses only fields that a cancel leaves alone, so a row read before or after markCancelled gives
// the same document.
StaffPaymentDoc staffPaymentDoc(const StaffPayment& row) {
  return {row.id,          StaffPaymentKind::from(row.kind), PaymentMode::from(row.mode),
          row.amountPaise, row.advanceDeductedPaise,         row.paidOn,
          row.accountId};
}

// Called right after insertDocument, so a missing row means the insert did not do its work and the
// operation must fail.
ResultRow storedMovement(StoreContext& ctx, const std::string& id) {
  auto found = rows::byId(ctx.db, ctx.db.moneyMovements(), id);
  if (!found) throw MissingRowError("No stored money movement " + id);
  return std::move(*found);
}

// Reads by column name from an untyped row. A NULL in a required column falls back to an empty
// text or 0 instead of throwing here; a NULL from_kind leaves fromKind unset.
MoneyMovementDoc movementDoc(const ResultRow& row) {
  MoneyMovementDoc doc;
  doc.id = rows::textOf(row, "id").value_or("");
  doc.kind = MoneyMovementKind::from(rows::textOf(row, "kind").value_or(""));
  if (const auto from = rows::textOf(row, "from_kind")) doc.fromKind = AccountCode::from(*from);
  doc.fromAccountId = rows::textOf(row, "from_account_id");
  doc.toKind = AccountCode::from(rows::textOf(row, "to_kind").value_or(""));
  doc.toAccountId = rows::textOf(row, "to_account_id");
  doc.amountPaise = rows::integerOf(row, "amount_paise").value_or(0);
  doc.movedOn = rows::textOf(row, "moved_on").value_or("");
  return doc;
}

// Changes only these two columns and does no check of its own. Each caller first makes sure that
// the row exists and is not yet cancelled, which keeps the first cancel time.
void markCancelled(StoreContext& ctx, const TableDescription& table, const std::string& id,
                   DateTime at) {
  rows::update(ctx.db, table,
               {{"status", std::string("cancelled")}, {"cancelled_at", at.unixSeconds()}}, id);
}

}  // namespace

void createTransfer(StoreContext& ctx, const SyncOp& op) {
  // Read before the insert, so that if reading the lines throws, no transfer row has been written.
  const auto lines = payload::objects(op.payload, "lines");
  // A transfer already stored returns here, so neither its lines nor its postings are written a
  // second time.
  if (!insertDocument(ctx, ctx.db.stockTransfers(), kTransfer, op)) return;
  // Positions follow the payload's order from 0: three lines get 0, 1 and 2.
  std::int64_t position = 0;
  for (const auto& line : lines) {
    const auto* serials = payload::find(line, "serials");
    // A line without the key keeps NULL in its serials column.
    const auto list = serials ? _serials(*serials) : std::nullopt;
    rows::upsert(ctx.db, ctx.db.stockTransferLines(),
                 {{"id", payload::text(line, "id")},
                  {"transfer_id", op.entityId},
                  {"item_id", payload::text(line, "item_id")},
                  {"position", position++},
                  {"qty_milli", payload::integer(line, "qty_milli")},
                  {"batch_id", _nstr(line, "batch_id").value_or(SqlValue{})},
                  {"serials", list ? SqlValue{compactJson(*list)} : SqlValue{}}});
  }
  // Must come after the loop: transferDoc reads the lines back from the table, and a line not yet
  // stored would be missing from the posting.
  _post(ctx, PostingRules::stockTransfer(transferDoc(ctx, op.entityId)));
}

void cancelTransfer(StoreContext& ctx, const SyncOp& op) {
  auto found = ctx.db.select(ctx.db.stockTransfers(), "WHERE id = ?", {op.entityId});
  // The status check is what makes the opposite rows post once: a second cancel finds "cancelled"
  // and stops before it reads the payload or writes.
  if (found.empty() || found.front().status == "cancelled") return;
  const DateTime at = payload::instant(op.payload, "cancelled_at");
  markCancelled(ctx, ctx.db.stockTransfers(), op.entityId, at);
  // The opposite rows are given the business date of the cancel, not the transfer's own date.
  _post(ctx,
        PostingRules::stockTransferCancelled(transferDoc(ctx, op.entityId), BusinessDate::of(at)));
}

void createStaffPayment(StoreContext& ctx, const SyncOp& op) {
  if (!insertDocument(ctx, ctx.db.staffPayments(), kStaffPayment, op)) return;
  // Posting from the stored row means that column defaults, such as 0 for the advance deducted,
  // are already filled in.
  _post(ctx, PostingRules::staffPayment(staffPaymentDoc(storedStaffPayment(ctx, op.entityId))));
}

void cancelStaffPayment(StoreContext& ctx, const SyncOp& op) {
  const DateTime at = payload::instant(op.payload, "cancelled_at");
  // A payment this computer does not hold is left alone, so that a pull goes on.
  const auto row = findStaffPayment(ctx, op.entityId);
  if (!row || row->status == "cancelled") return;
  markCancelled(ctx, ctx.db.staffPayments(), row->id, at);
  // `row` was read before markCancelled and still shows the old status, which does no harm because
  // staffPaymentDoc does not use it.
  _post(ctx, PostingRules::staffPaymentCancelled(staffPaymentDoc(*row), BusinessDate::of(at)));
}

void markDay(StoreContext& ctx, const SyncOp& op) {
  Payload fields = op.payload;
  // staff_id and date say which day the row is for. They are written by the insert only, so they
  // are taken out here and get neither a clock nor a merge.
  fields.erase("staff_id");
  fields.erase("date");
  if (!rows::byId(ctx.db, ctx.db.attendanceDays(), op.entityId)) {
    // Clocks are kept only for keys the payload held. If status is missing, the row says "present"
    // but status has no clock, so the next operation that carries a status wins whatever its clock
    // is.
    rows::insert(ctx.db, ctx.db.attendanceDays(),
                 {{"id", op.entityId},
                  {"staff_id", payload::text(op.payload, "staff_id")},
                  {"date", payload::text(op.payload, "date")},
                  {"status", payload::optText(op.payload, "status").value_or("present")},
                  {"in_time", _nstr(op.payload, "in_time").value_or(SqlValue{})},
                  {"out_time", _nstr(op.payload, "out_time").value_or(SqlValue{})},
                  {"hlc", op.hlc},
                  {"field_hlcs", _clocks(fields, op.hlc)}});
    return;
  }
  // The copy keeps the operation's id, entity and clock, which _lww needs, and carries only the
  // keys that may merge.
  SyncOp merge = op;
  merge.payload = std::move(fields);
  _lww(ctx, ctx.db.attendanceDays(), merge,
       [](const Payload& won) { return updateColumns(fields::attendance, won); });
}

void createMoneyMovement(StoreContext& ctx, const SyncOp& op) {
  if (!insertDocument(ctx, ctx.db.moneyMovements(), kMoneyMovement, op)) return;
  _post(ctx, PostingRules::moneyMovement(movementDoc(storedMovement(ctx, op.entityId))));
}

void cancelMoneyMovement(StoreContext& ctx, const SyncOp& op) {
  const auto row = rows::byId(ctx.db, ctx.db.moneyMovements(), op.entityId);
  // Same guard as for the other documents: an unknown or already cancelled movement writes nothing
  // and posts nothing.
  if (!row || rows::textOf(*row, "status") == "cancelled") return;
  const DateTime at = payload::instant(op.payload, "cancelled_at");
  markCancelled(ctx, ctx.db.moneyMovements(), op.entityId, at);
  // Built from the row fetched above; the two columns that markCancelled changed are not part of
  // the document.
  _post(ctx, PostingRules::moneyMovementCancelled(movementDoc(*row), BusinessDate::of(at)));
}

}  // namespace morvane::document_ops
