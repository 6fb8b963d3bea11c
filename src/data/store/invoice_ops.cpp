// Bill handlers: rows, version snapshots, the filing flag and the postings of each
// version through invoice_posting.
#include "data/store/invoice_ops.h"

#include <map>

#include "core/money/int_math.h"
#include "core/time/business_date.h"
#include "data/local/column_refill.h"
#include "data/store/dropped_ops.h"
#include "data/store/invoice_posting.h"
#include "data/store/payload_readers.h"
#include "data/store/payment_ops.h"
#include "data/store/posting_writer.h"
#include "data/store/return_room.h"
#include "data/store/row_writes.h"
#include "data/store/store_errors.h"
#include "data/store/version_stamps.h"
#include "domain/gst/gst_deadlines.h"
#include "domain/ids/deterministic_id.h"
#include "domain/posting/bill_versions.h"
#include "domain/tax/gst_mode.h"

namespace morvane::invoice_ops {
namespace {

using namespace invoice_posting;
using K = FieldKind;
using U = UpdateReader;

constexpr FieldSpec req(std::string_view key, K kind) {
  return {key, kind, OnCreate::Required, U::None};
}
constexpr FieldSpec opt(std::string_view key) { return {key, K::Text, OnCreate::Null, U::None}; }
constexpr FieldSpec zero(std::string_view key) {
  return {key, K::Integer, OnCreate::Default, U::None};
}

constexpr FieldSpec kHeader[] = {
    opt("party_id"),
    req("invoice_date", K::Text),
    opt("place_of_supply"),
    req("subtotal_paise", K::Integer),
    req("cgst_paise", K::Integer),
    req("sgst_paise", K::Integer),
    req("igst_paise", K::Integer),
    req("round_off_paise", K::Integer),
    req("total_paise", K::Integer),
    opt("notes"),
    opt("supplier_bill_number"),
    opt("supplier_bill_date"),
    opt("valid_until"),
    opt("source_document_id"),
    opt("due_date"),
    opt("repeat_bill_id"),
    opt("cash_customer_name"),
    opt("cash_customer_phone"),
    opt("billing_address"),
    opt("shipping_address"),
    opt("salesman_id"),
    opt("referrer_id"),
    zero("commission_paise"),
    zero("points_redeemed"),
    opt("tds_rate_id"),
    zero("tds_milli_pct"),
    zero("tds_paise"),
    opt("tcs_rate_id"),
    zero("tcs_milli_pct"),
    zero("tcs_paise"),
    opt("godown_id"),
    opt("firm_id"),
    // The party as issued; absent from the operations of counters that did not keep it.
    opt("issued_party_name"),
    opt("issued_party_gstin"),
    opt("issued_party_state"),
    opt("issued_party_address"),
};

constexpr FieldSpec kLine[] = {
    req("id", K::Text),
    opt("item_id"),
    opt("source_line_id"),
    req("name", K::Text),
    opt("hsn_sac"),
    req("unit", K::Text),
    req("qty_milli", K::Integer),
    {"unit_size_milli", K::Integer, OnCreate::Default, U::None, {}, 1000},
    opt("batch_id"),
    {"details", K::AnyJson, OnCreate::Null, U::None},
    req("unit_price_paise", K::Integer),
    req("discount_paise", K::Integer),
    req("price_includes_tax", K::Boolean),
    req("tax_rate_bp", K::Integer),
    req("taxable_paise", K::Integer),
    req("cgst_paise", K::Integer),
    req("sgst_paise", K::Integer),
    req("igst_paise", K::Integer),
    req("total_paise", K::Integer),
};

SqlValue textOrNull(const std::optional<std::string>& v) { return v ? SqlValue{*v} : SqlValue{}; }

// transport, prescription, custom_fields: an object with entries, else NULL.
SqlValue objectText(const Payload& p, std::string_view key) {
  const auto* v = payload::find(p, key);
  if (v == nullptr || !v->is_object() || v->empty()) return SqlValue{};
  return compactJson(*v);
}

SqlValue flagValue(bool on) { return std::int64_t{on ? 1 : 0}; }

// Also the GST of a supplier's bill that gives no input credit goes into the cost: from
// a supplier who had no GSTIN when it billed (as the document keeps it; a document without
// it is left as before), or on a supplier's bill entered after the last day for its credit.
bool taxInCost(const Payload& p, const std::string& type) {
  const bool supplierGst = payload::optBoolean(p, "supplier_gst").value_or(false);
  const auto mode = payload::optText(p, "gst_mode");
  if (supplierGst && mode && GstMode::from(*mode).taxInCost(type)) return true;
  // A supplier's return follows its bill through "gst_mode", which the repository sets so.
  if (!supplierGst || type != "purchase") return false;
  const auto gstin = payload::optText(p, "issued_party_gstin");
  if (gstin && gstin->find_first_not_of(" \t\r\n") == std::string::npos) return true;
  const auto billed = payload::optText(p, "supplier_bill_date");
  const auto entered = payload::optText(p, "invoice_date");
  return billed && entered && GstDeadlines::past(*billed, *entered);
}

// The serials of a bill line: a non-empty list of texts as its text, else NULL.
SqlValue lineSerials(const nlohmann::ordered_json& line) {
  const auto* v = payload::find(line, "serials");
  if (v == nullptr || !v->is_array() || v->empty()) return SqlValue{};
  for (const auto& element : *v) {
    if (!element.is_string()) throw PayloadTypeError("A line's serials are not texts");
  }
  return compactJson(*v);
}

std::optional<Invoice> findBill(StoreContext& ctx, const std::string& id) {
  auto bills = ctx.db.select(ctx.db.invoices(), "WHERE id = ?", {id});
  if (bills.empty()) return std::nullopt;
  return std::move(bills.front());
}

std::vector<InvoiceLine> billLines(StoreContext& ctx, const std::string& id) {
  return ctx.db.select(ctx.db.invoiceLines(), "WHERE invoice_id = ? ORDER BY position", {id});
}

std::vector<std::string> idsOf(const std::vector<InvoiceLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(line.id);
  return out;
}

std::int64_t baseVersion(const Payload& p) {
  return payload::optInteger(p, "base_version").value_or(1);
}

std::string monthOf(const std::string& date) { return date.substr(0, 7); }

// Whether a not-deleted GST filing exists for one of the months.
bool monthFiled(StoreContext& ctx, const std::string& first, const std::string& second) {
  const auto found = ctx.db.query(
      "SELECT count(*) AS n FROM gst_filings WHERE deleted_at IS NULL AND period IN (?, ?)",
      {monthOf(first), monthOf(second)});
  return rows::integerOf(found.front(), "n").value_or(0) > 0;
}

std::string snapshotOf(const Invoice& bill, const std::vector<InvoiceLine>& lines) {
  nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
  snapshot["invoice"] = bill.toJson();
  snapshot["lines"] = nlohmann::ordered_json::array();
  for (const auto& line : lines) snapshot["lines"].push_back(line.toJson());
  return compactJson(snapshot);
}

void reverseVersion(StoreContext& ctx, const Invoice& bill,
                    const std::vector<std::string>& lineIds) {
  _reverse(ctx, BillVersions::journalIds(bill.type, bill.id, bill.version),
           BillVersions::movementIds(bill.type, lineIds, bill.version), bill.version + 1, bill.id);
}

// Whether any journal line or stock movement of the bill's first version is stored.
bool firstVersionPosted(StoreContext& ctx, const Invoice& bill,
                        const std::vector<std::string>& lineIds) {
  const auto journals = BillVersions::journalIds(bill.type, bill.id, 1);
  if (!journals.empty() && !ctx.db
                                .query("SELECT 1 FROM ledger_entries WHERE journal_id IN (" +
                                           rows::placeholders(journals.size()) + ") LIMIT 1",
                                       SqlArgs(journals.begin(), journals.end()))
                                .empty()) {
    return true;
  }
  const auto movements = BillVersions::movementIds(bill.type, lineIds, 1);
  return !movements.empty() && !ctx.db
                                    .query("SELECT 1 FROM stock_movements WHERE id IN (" +
                                               rows::placeholders(movements.size()) + ") LIMIT 1",
                                           SqlArgs(movements.begin(), movements.end()))
                                    .empty();
}

void postVersion(StoreContext& ctx, const std::string& kind, const std::string& billId,
                 const std::string& date, std::int64_t version) {
  postByKind(ctx, kind, _invoiceDoc(ctx, billId), version, billId);
  _postCommission(ctx, billId, date, false, version);
  _postTdsTcs(ctx, billId, date, false, version);
}

// The line rows of a payload, positions from 1 in list order, put into the lists of the
// bill before.
void fillLineColumns(std::vector<ColumnValues>& out, const std::string& billId,
                     const std::vector<const Payload*>& lines) {
  out.resize(lines.size());
  std::int64_t position = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ColumnRefill values(out[i]);
    fillCreateColumns(values, kLine, *lines[i]);
    values.text("invoice_id", billId);
    values.integer("position", ++position);
    values.put("serials", lineSerials(*lines[i]));
  }
}

std::vector<ColumnValues> lineColumns(const std::string& billId,
                                      const std::vector<const Payload*>& lines) {
  std::vector<ColumnValues> out;
  fillLineColumns(out, billId, lines);
  return out;
}

void fillHeader(ColumnRefill& out, const Payload& payload, const std::string& type) {
  fillCreateColumns(out, kHeader, payload);
  out.put("transport", objectText(payload, "transport"));
  out.put("prescription", objectText(payload, "prescription"));
  out.put("custom_fields", objectText(payload, "custom_fields"));
  const bool reserves = payload::optBoolean(payload, "reserves_stock").value_or(false);
  out.put("reserves_stock", flagValue(reserves && type == "delivery_challan"));
  out.put("tax_in_cost", flagValue(taxInCost(payload, type)));
}

// The stored state of a bill that decides how a finalize applies: none, or its version
// and status.
struct StoredState {
  std::int64_t version;
  std::string status;
};

std::optional<StoredState> storedState(StoreContext& ctx, const std::string& id) {
  const auto rows = ctx.db.query("SELECT version, status FROM invoices WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return StoredState{rows::integerOf(rows.front(), "version").value_or(1),
                     rows::textOf(rows.front(), "status").value_or("")};
}

// Whether a final return stands against the bill: while one does, the bill is neither
// edited, cancelled nor binned.
bool hasFinalReturns(StoreContext& ctx, const Invoice& bill) {
  const auto kind = returnKindOf(bill.type);
  return kind && !ctx.db
                      .query(
                          "SELECT 1 FROM invoices WHERE source_document_id = ? AND type = ? AND "
                          "status = 'final' LIMIT 1",
                          {bill.id, *kind})
                      .empty();
}

// Whether a new return applies to the bill it names as the bill now stands: a final bill
// of the kind the note returns, with as much of each line left to return as the note
// takes back, counting the final returns applied before it. Two returns made apart on
// two computers both passed the check where they were made; applied in the log's order,
// only what the first leaves is left for the second. A note stored here already applies
// as it did.
bool returnApplies(StoreContext& ctx, const SyncOp& op, const std::string& type) {
  if (type != "credit_note" && type != "debit_note") return true;
  const auto source = payload::optText(op.payload, "source_document_id");
  if (!source) return true;
  if (!ctx.db.query("SELECT 1 FROM invoices WHERE id = ?", {op.entityId}).empty()) return true;
  // The log brings a bill before any return of it, and a computer holds the returns only
  // of the bills of the firms it holds: a bill not here is one the server never took.
  std::map<std::string, std::int64_t> taken;
  for (const Payload* line : payload::objectsIn(op.payload, "lines")) {
    const auto sourceLine = payload::optText(*line, "source_line_id");
    if (!sourceLine) continue;
    std::int64_t& sum = taken[*sourceLine];
    sum = IntMath::add(sum, payload::integer(*line, "qty_milli"));
  }
  return returnRoom(ctx.db, *source, type, taken) == ReturnRoom::Fits;
}

// What this computer knows of a goods document, which has no row: the version its
// changes made and whether it is active, in the bin or cancelled. Kept in local state and
// written while the change applies, so undoing the change puts it back too; every computer
// applies the same changes in the same order, so all know the same.
struct GoodsState {
  std::int64_t version = 1;
  std::string status = "active";
};

std::string goodsKey(const SyncOp& op) { return "goods_state/" + op.entity + "/" + op.entityId; }

std::optional<GoodsState> goodsState(StoreContext& ctx, const SyncOp& op) {
  const auto text = ctx.db.stateValue(goodsKey(op));
  if (!text) return std::nullopt;
  const auto colon = text->find(':');
  if (colon == std::string::npos) return std::nullopt;
  try {
    return GoodsState{std::stoll(text->substr(0, colon)), text->substr(colon + 1)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Whether a goods change applies to the document as this computer knows it: an edit, bin
// or restore only to the version it names (by number and by the stamp of the change that
// made it, as for bills) and from the status it needs, a cancel only to one neither
// binned nor cancelled. A document whose changes came before this computer kept its state
// takes them as it always did.
bool goodsChangeApplies(StoreContext& ctx, const SyncOp& op, const std::optional<GoodsState>& state,
                        std::int64_t base) {
  // A document made here already keeps what its making posted where the log first placed
  // it: posted again now, it would meet items made since.
  if (op.opType == "create") return !state;
  if (!state) return true;
  if (op.opType == "cancel") return state->status == "active";
  const std::string needs = op.opType == "restore" ? "deleted" : "active";
  return state->version == base && state->status == needs &&
         version_stamps::madeOn(ctx.db, op, base);
}

void keepGoodsState(StoreContext& ctx, const SyncOp& op, const std::optional<GoodsState>& state,
                    std::int64_t base) {
  GoodsState now = state.value_or(GoodsState{});
  if (op.opType == "create") {
    if (state) return;  // the same document again
  } else if (op.opType == "cancel") {
    now.status = "cancelled";
  } else {
    now.version = base + 1;
    now.status = op.opType == "delete" ? "deleted" : "active";
    version_stamps::made(ctx.db, op);
  }
  ctx.db.setState(goodsKey(op), std::to_string(now.version) + ":" + now.status);
}

}  // namespace

ColumnValues _header(const Payload& payload, const std::string& type) {
  ColumnValues out;
  // Room for the columns an edit adds.
  out.reserve(std::size(kHeader) + 16);
  {
    ColumnRefill refill(out);
    fillHeader(refill, payload, type);
  }
  return out;
}

void _writeLines(StoreContext& ctx, const std::string& billId,
                 const std::vector<const Payload*>& lines) {
  rows::upsertAll(ctx.db, ctx.db.invoiceLines(), lineColumns(billId, lines));
}

void finalizeInvoice(StoreContext& ctx, const SyncOp& op) {
  // A page's bills fill the lists of the bill before; a bill on its own makes its own.
  BillColumnLists own;
  BillColumnLists& columns = ctx.billColumnLists != nullptr ? *ctx.billColumnLists : own;
  fillLineColumns(columns.lines, op.entityId, payload::objectsIn(op.payload, "lines"));
  const std::vector<ColumnValues>& lines = columns.lines;
  const std::string type = payload::optText(op.payload, "type").value_or("sale");
  if (droppedBefore(ctx.db, op)) return;
  if (!returnApplies(ctx, op, type)) return keepDropped(ctx.db, op);
  {
    ColumnRefill header(columns.header);
    fillHeader(header, op.payload, type);
    header.text("id", op.entityId);
    header.text("type", type);
    header.text("series_id", payload::textRef(op.payload, "series_id"));
    header.integer("number", payload::integer(op.payload, "number"));
    header.integer("finalized_at", payload::instant(op.payload, "finalized_at").unixSeconds());
    header.put("created_by", textOrNull(op.userId));
    header.put("created_by_name", textOrNull(payload::optText(op.payload, "made_by_name")));
  }
  const ColumnValues& header = columns.header;
  const std::string date = payload::text(op.payload, "invoice_date");

  // The bill and its lines as the rows a new bill is (what writing them leaves), so the
  // postings are made from the values in hand instead of reading the rows back.
  const Invoice bill =
      ctx.db.invoices().mapValues(rows::asInserted(ctx.db.invoices(), header, columns.row));
  std::vector<InvoiceLine> billLines;
  billLines.reserve(lines.size());
  for (const auto& line : lines) {
    billLines.push_back(ctx.db.invoiceLines().mapValues(
        rows::asInserted(ctx.db.invoiceLines(), line, columns.row)));
  }
  // Most finalized bills are new here, and writing the row unless one is there says so
  // without a read first.
  const bool written = rows::insertUnlessPresent(ctx.db, ctx.db.invoices(), header);
  const auto stored = written ? std::nullopt : storedState(ctx, op.entityId);
  const bool firstVersionAgain = stored && stored->version == 1 && stored->status == "final";
  // A bill stored here keeps the postings of its first version as the log first placed
  // them: posted again now, they would meet items made since (an item whose making was
  // sent again after the bill) and post what the first reading did not. They are written
  // again only where none of them is here, as after a firm-scope drop took them.
  const bool post = !stored || !firstVersionPosted(ctx, bill, idsOf(billLines));
  if (stored && !firstVersionAgain) {
    // A finalize pulled again must never bring back the first version of a bill that was
    // edited, binned or cancelled since. Past version 1 its first postings are written
    // with their reversal: after a firm-scope drop took both (the bill then moved to a
    // firm still held), the bill would else count twice.
    if (!post) return;
    postByKind(ctx, type, docOf(ctx, bill, billLines), 1, bill.id);
    postCommission(ctx, bill, date, false, 1);
    postTdsTcs(ctx, bill, date, false, 1);
    if (stored->version > 1) reverseVersion(ctx, bill, idsOf(billLines));
    return;
  }
  // A new bill, or the same first version again: the stored row is the one in hand.
  if (!written) rows::upsert(ctx.db, ctx.db.invoices(), header);
  // The lines of a bill new here are new as a rule.
  rows::upsertAllMostlyNew(ctx.db, ctx.db.invoiceLines(), lines);
  if (!post) return;
  const StoredFirm firm{bill.firmId};
  postByKind(ctx, type, docOf(ctx, bill, billLines), 1, bill.id, firm);
  postCommission(ctx, bill, date, false, 1, firm);
  postTdsTcs(ctx, bill, date, false, 1, firm);
}

void editInvoice(StoreContext& ctx, const SyncOp& op) {
  if (droppedBefore(ctx.db, op)) return;
  const auto found = findBill(ctx, op.entityId);
  if (!found) return;
  const Invoice& bill = *found;
  if (baseVersion(op.payload) != bill.version) return;
  if (!version_stamps::madeOn(ctx.db, op, bill.version)) return;
  // A cancelled bill stays as it was cancelled, and an edit made on the bill before it
  // went to the recycle bin is not an edit of the binned one.
  if (bill.status == "cancelled" || bill.status == "deleted") return;
  // Returns lean on the bill as it stood when they were made: their lines, prices and the
  // commission they take back. While one stands the bill is not edited, on every counter as
  // where the edit was made.
  if (hasFinalReturns(ctx, bill)) return keepDropped(ctx.db, op);
  const auto oldLines = billLines(ctx, bill.id);
  const DateTime editedAt = payload::instantIfReadable(op.payload, "edited_at").value_or(ctx.now());
  const auto madeBy = textOrNull(payload::optText(op.payload, "made_by_name"));

  rows::insert(ctx.db, ctx.db.invoiceVersions(),
               {{"id", DeterministicId::version(bill.id, bill.version)},
                {"invoice_id", bill.id},
                {"version", bill.version},
                {"snapshot", snapshotOf(bill, oldLines)},
                {"replaced_by", textOrNull(op.userId)},
                {"replaced_by_name", madeBy},
                {"replaced_at", editedAt.unixSeconds()}},
               InsertMode::OrIgnore);
  reverseVersion(ctx, bill, idsOf(oldLines));

  const auto lines = payload::objectsIn(op.payload, "lines");
  SqlArgs keep{bill.id};
  for (const Payload* line : lines) keep.emplace_back(payload::text(*line, "id"));
  ctx.db.execute("DELETE FROM invoice_lines WHERE invoice_id = ? AND id NOT IN (" +
                     rows::placeholders(keep.size() - 1) + ")",
                 keep);
  _writeLines(ctx, bill.id, lines);

  const std::string newDate = payload::text(op.payload, "invoice_date");
  const bool filed = bill.editedAfterFiling || monthFiled(ctx, bill.invoiceDate, newDate);
  // An edit cannot change the kind; a payload without "type" keeps the stored one.
  ColumnValues values =
      _header(op.payload, payload::optText(op.payload, "type").value_or(bill.type));
  values.emplace_back("version", bill.version + 1);
  values.emplace_back("edited_at", editedAt.unixSeconds());
  values.emplace_back("edited_by", textOrNull(op.userId));
  values.emplace_back("edited_by_name", madeBy);
  values.emplace_back("edited_after_filing", flagValue(filed));
  rows::update(ctx.db, ctx.db.invoices(), values, bill.id);
  // Money taken on a walk-in bill belongs to whoever owes the bill: the party it is now
  // given takes it along.
  const auto party = payload::optText(op.payload, "party_id");
  if (!bill.partyId && party) payment_ops::_givePaymentsToParty(ctx, bill.id, *party);

  postVersion(ctx, bill.type, bill.id, newDate, bill.version + 1);
  version_stamps::made(ctx.db, op);
}

void cancelInvoice(StoreContext& ctx, const SyncOp& op) {
  const DateTime at = payload::instant(op.payload, "cancelled_at");
  if (droppedBefore(ctx.db, op)) return;
  const auto bill = findBill(ctx, op.entityId);
  // A bill that is not stored here, or one already reversed by its move to the recycle
  // bin, is left alone: cancelling would reverse it a second time.
  if (!bill || bill->status == "deleted") return;
  const auto reason = textOrNull(payload::optText(op.payload, "cancel_reason"));
  if (bill->status == "cancelled") {
    // A second cancel gives its time and reason; the postings stay those of the first.
    // Every computer applies the cancels in the log's order, so all keep the last one's.
    rows::update(ctx.db, ctx.db.invoices(),
                 {{"cancelled_at", at.unixSeconds()}, {"cancel_reason", reason}}, bill->id);
    return;
  }
  // A final return leans on the bill: cancelling it would take the goods back twice.
  if (hasFinalReturns(ctx, *bill)) return keepDropped(ctx.db, op);
  rows::update(ctx.db, ctx.db.invoices(),
               {{"status", std::string("cancelled")},
                {"cancelled_at", at.unixSeconds()},
                {"cancel_reason", reason}},
               bill->id);
  const std::string date = BusinessDate::of(at);
  postCancelByKind(ctx, bill->type, _invoiceDoc(ctx, bill->id), date, bill->id);
  _postCommission(ctx, bill->id, date, true);
  _postTdsTcs(ctx, bill->id, date, true);
}

void binInvoice(StoreContext& ctx, const SyncOp& op) {
  const bool deleting = op.opType == "delete";
  if (droppedBefore(ctx.db, op)) return;
  const auto found = findBill(ctx, op.entityId);
  if (!found) return;
  const Invoice& bill = *found;
  if (baseVersion(op.payload) != bill.version) return;
  if (bill.status != (deleting ? "final" : "deleted")) return;
  if (!version_stamps::madeOn(ctx.db, op, bill.version)) return;
  if (deleting && hasFinalReturns(ctx, bill)) return keepDropped(ctx.db, op);
  // A return comes back only while its bill still has room for what it takes back.
  if (!deleting && roomToRestore(ctx.db, bill) != ReturnRoom::Fits) {
    return keepDropped(ctx.db, op);
  }
  if (deleting) reverseVersion(ctx, bill, idsOf(billLines(ctx, bill.id)));

  const bool filed = bill.editedAfterFiling || monthFiled(ctx, bill.invoiceDate, bill.invoiceDate);
  ColumnValues values{{"status", std::string(deleting ? "deleted" : "final")},
                      {"version", bill.version + 1}};
  if (deleting) {
    values.emplace_back(
        "binned_at",
        payload::instantIfReadable(op.payload, "deleted_at").value_or(ctx.now()).unixSeconds());
    values.emplace_back("binned_by", textOrNull(op.userId));
    values.emplace_back("binned_by_name", textOrNull(payload::optText(op.payload, "made_by_name")));
  } else {
    values.emplace_back("binned_at", SqlValue{});
    values.emplace_back("binned_by", SqlValue{});
    values.emplace_back("binned_by_name", SqlValue{});
  }
  values.emplace_back("edited_after_filing", flagValue(filed));
  rows::update(ctx.db, ctx.db.invoices(), values, bill.id);

  if (!deleting) postVersion(ctx, bill.type, bill.id, bill.invoiceDate, bill.version + 1);
  version_stamps::made(ctx.db, op);
}

void goodsIn(StoreContext& ctx, const SyncOp& op) {
  const InvoiceDoc doc = goodsDoc(ctx, op);
  const bool in = op.entity == "goods_in";
  const std::string kind = in ? "purchase" : "debit_note";
  const std::int64_t base = baseVersion(op.payload);
  auto lineIds = [&] {
    std::vector<std::string> out;
    for (const auto& line : doc.lines) out.push_back(line.id);
    return out;
  };
  auto postAt = [&](std::int64_t version) {
    postByKind(ctx, kind, doc, version, op.entityId);
    if (in) _goodsInTcs(ctx, op, doc, false, doc.invoiceDate, version);
  };

  // Goods start at version 1, so an edit, delete or restore made on an earlier one was made
  // on nothing: its version 0 ids are the first version's, and an edit would reverse the
  // very journal it posts each time it is applied again.
  if (base < 1 && op.opType != "create" && op.opType != "cancel") return;
  const std::optional<GoodsState> state = goodsState(ctx, op);
  if (!goodsChangeApplies(ctx, op, state, base)) return;
  if (op.opType == "create") {
    postAt(1);
  } else if (op.opType == "edit") {
    std::vector<std::string> previous;
    if (const auto* ids = payload::find(op.payload, "previous_line_ids"); ids && !ids->is_null()) {
      if (!ids->is_array()) throw PayloadTypeError("previous_line_ids is not a list");
      for (const auto& id : *ids) {
        if (!id.is_string()) throw PayloadTypeError("previous_line_ids holds a non-text");
        previous.push_back(id.get<std::string>());
      }
    }
    _reverse(ctx, BillVersions::journalIds(kind, op.entityId, base),
             BillVersions::movementIds(kind, previous, base), base + 1, op.entityId);
    postAt(base + 1);
  } else if (op.opType == "delete") {
    _reverse(ctx, BillVersions::journalIds(kind, op.entityId, base),
             BillVersions::movementIds(kind, lineIds(), base), base + 1, op.entityId);
  } else if (op.opType == "restore") {
    postAt(base + 1);
  } else if (op.opType == "cancel") {
    const std::string date = BusinessDate::of(payload::instant(op.payload, "cancelled_at"));
    postCancelByKind(ctx, kind, doc, date, op.entityId);
    if (in) _goodsInTcs(ctx, op, doc, true, date);
  }
  keepGoodsState(ctx, op, state, base);
}

}  // namespace morvane::invoice_ops
