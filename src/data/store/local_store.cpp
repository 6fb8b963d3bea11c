// Recording transactions, the outbox row, the dispatch table of every (entity, op type)
// pair, and the rule that makes every computer of a business end with the same books.
//
// The rule: the server's log is the one order of every operation. Each computer applies
// the log in that order, and applies its own operations that the log has not brought
// back yet after it, in the order they were made. So when a page of the log arrives,
// the computer's own waiting operations are undone exactly (what applying them wrote is
// put back as it was, postings included), the page is applied, and then the waiting
// ones again, each on the state it now meets; one that reaches the log in this page is
// applied in its place there and waits no more. Every computer asks the server for its
// own operations too, so it learns where they landed.
// A change of a bill or payment applies only to the state it was made on: an edit, bin or
// restore only to the version it names, an edit only to a bill neither cancelled nor
// binned, a cancel only to one neither cancelled nor binned, a bin only to a final bill
// or an active payment. A version is known by its number and by the stamp of the change
// that made it (version_stamps.h): a change stamped below that stamp was made on another
// computer's version of the same number, such as a second edit made on the first edit
// that lost, and applies to nothing. So of two changes made on the same state the one
// first in the log wins on every computer, and the other changes nothing wherever it is
// applied. On the computer that made it, it is kept among the refused operations
// ("another_counter_first"), with the operation that won and the document as it stands,
// so the person who made it sees it. Money taken or given with a change that lost (a
// payment recorded with an edit or a cancel) is kept: the money moved, and the lost
// cancel or bin names the refund that stands with it.
// A document that leans on another applies only while that one allows it, checked where
// it is applied as the repository checks it on one computer (invoice_ops.cpp): a return
// only against a final bill with that much left to return (also one back from the recycle
// bin), a cancel or bin only of a bill without final returns, an edit only where it keeps
// what the returns take back. What no longer applies is kept as lost, as a losing edit
// is, and stays dropped wherever the log is read again (dropped_ops.h). Goods documents follow the
// version rule through what each computer keeps of them. A second cancel gives its time and reason
// (the later time for a payment); a cancel that meets its document cancelled first elsewhere is
// kept as lost all the same.
//
// An operation the server refuses never reaches the log: it is undone exactly where it
// was made, as before a page, and the later waiting ones applied again without it, so
// that computer goes on with the log; sent again, it applies anew on what it meets.
#include "data/store/local_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "core/money/int_math.h"
#include "data/store/change_undo.h"
#include "data/store/document_ops.h"
#include "data/store/dropped_ops.h"
#include "data/store/invoice_ops.h"
#include "data/store/master_ops.h"
#include "data/store/payload_readers.h"
#include "data/store/payment_ops.h"
#include "data/store/pending_changes.h"
#include "data/store/row_ops.h"
#include "data/store/row_writes.h"
#include "data/store/stored_stamps.h"

namespace morvane {
namespace {

struct Dispatch {
  std::string_view entity;
  std::string_view opType;
  OpHandler handler;
};

using namespace master_ops;
using namespace invoice_ops;
using namespace payment_ops;
using namespace document_ops;
using namespace row_ops;

constexpr Dispatch kDispatch[] = {
    {"business", "update", updateBusiness},
    {"tax_rate", "create", createTaxRate},
    {"tax_rate", "update", updateTaxRate},
    {"tax_component", "create", createTaxComponent},
    {"tax_component", "update", updateTaxComponent},
    {"tds_tcs_rate", "create", createTdsTcsRate},
    {"tds_tcs_rate", "update", updateTdsTcsRate},
    {"party", "create", createParty},
    {"party", "update", updateParty},
    {"party", "delete", tombstoneParty},
    {"party", "restore", tombstoneParty},
    {"item", "create", createItem},
    {"item", "update", updateItem},
    {"item", "delete", tombstoneItem},
    {"item", "restore", tombstoneItem},
    {"item_price", "create", noLocalEffect},
    {"batch", "create", createBatch},
    {"batch", "update", updateBatch},
    {"stock_adjustment", "create", createStockAdjustment},
    {"price_list", "create", createPriceList},
    {"price_list", "update", updatePriceList},
    {"price_list", "delete", tombstonePriceList},
    {"price_list", "restore", tombstonePriceList},
    {"price_list_price", "create", writeListPrice},
    {"price_list_price", "update", writeListPrice},
    {"party_price", "create", writePartyPrice},
    {"party_price", "update", writePartyPrice},
    {"container_return", "create", createContainerReturn},
    {"service_reminder", "create", writeServiceReminder},
    {"service_reminder", "update", writeServiceReminder},
    {"godown", "create", createGodown},
    {"godown", "update", updateGodown},
    {"firm", "create", createFirm},
    {"firm", "update", updateFirm},
    {"stock_transfer", "create", createTransfer},
    {"stock_transfer", "cancel", cancelTransfer},
    {"invoice_series", "create", createInvoiceSeries},
    {"invoice", "finalize", finalizeInvoice},
    {"invoice", "edit", editInvoice},
    {"invoice", "cancel", cancelInvoice},
    {"invoice", "delete", binInvoice},
    {"invoice", "restore", binInvoice},
    {"goods_in", "create", goodsIn},
    {"goods_in", "edit", goodsIn},
    {"goods_in", "cancel", goodsIn},
    {"goods_in", "delete", goodsIn},
    {"goods_in", "restore", goodsIn},
    {"goods_out", "create", goodsIn},
    {"goods_out", "edit", goodsIn},
    {"goods_out", "cancel", goodsIn},
    {"goods_out", "delete", goodsIn},
    {"goods_out", "restore", goodsIn},
    {"gst_filing", "create", createGstFiling},
    {"gst_filing", "update", updateGstFiling},
    {"gst_filing", "delete", tombstoneGstFiling},
    {"gst_filing", "restore", tombstoneGstFiling},
    {"payment", "create", createPayment},
    {"payment", "cancel", cancelPayment},
    {"payment", "delete", binPayment},
    {"payment", "restore", binPayment},
    {"staff", "create", createStaff},
    {"staff", "update", updateStaff},
    {"staff", "delete", tombstoneStaff},
    {"staff", "restore", tombstoneStaff},
    {"attendance", "create", markDay},
    {"attendance", "update", markDay},
    {"staff_payment", "create", createStaffPayment},
    {"staff_payment", "cancel", cancelStaffPayment},
    {"expense", "create", createExpense},
    {"expense", "cancel", cancelExpense},
    {"money_account", "create", createMoneyAccount},
    {"money_account", "update", updateMoneyAccount},
    {"money_account", "delete", deleteMoneyAccount},
    {"money_movement", "create", createMoneyMovement},
    {"money_movement", "cancel", cancelMoneyMovement},
    {"repeat_bill", "create", createRepeatBill},
    {"repeat_bill", "update", updateRepeatBill},
    {"repeat_bill", "delete", deleteRepeatBill},
};

}  // namespace

LocalStore::LocalStore(AppDatabase& db, NowSource now)
    : db_(db), now_(now ? std::move(now) : NowSource([] { return DateTime::now(); })) {}

OpHandler LocalStore::handlerFor(std::string_view entity, std::string_view opType) {
  for (const Dispatch& d : kDispatch) {
    if (d.entity == entity && d.opType == opType) return d.handler;
  }
  return nullptr;
}

void LocalStore::apply(const SyncOp& op) { apply(op, nullptr, nullptr); }

void LocalStore::apply(const SyncOp& op, ItemStockFlags* itemStock,
                       BillColumnLists* billColumnLists) {
  const OpHandler handler = handlerFor(op.entity, op.opType);
  if (handler == nullptr) return;
  StoreContext ctx{db_, now_, itemStock, billColumnLists};
  handler(ctx, op);
}

void LocalStore::Page::apply(const SyncOp& op) {
  // Only item operations write items; one that fails may have written part of its row.
  const bool itemOp = op.entity == "item";
  try {
    store_.apply(op, &itemStock_, &billColumnLists_);
  } catch (...) {
    itemStock_.forget();
    throw;
  }
  if (itemOp) itemStock_.forget();
}

void LocalStore::appendToOutbox(const SyncOp& op, const std::string& payloadText) {
  rows::insert(db_, db_.outbox(),
               {{"op_id", op.opId},
                {"entity", op.entity},
                {"entity_id", op.entityId},
                {"op_type", op.opType},
                {"payload", payloadText},
                {"hlc", op.hlc},
                {"user_id", op.userId ? SqlValue{*op.userId} : SqlValue{}}});
}

void LocalStore::recordInOrder(std::span<const SyncOp> ops) {
  PendingChanges::Appender pending(db_);
  std::string latest;
  for (const SyncOp& op : ops) {
    const RecordedChange change = recordChanges(db_, [&] { apply(op); });
    // The payload's text is written twice, kept with the undo and queued to be sent.
    const std::string payloadText = op.payloadText();
    pending.add(op, payloadText, change.undo);
    appendToOutbox(op, payloadText);
    latest = std::max(latest, op.hlc);
  }
  pending.finish();
  keepAppliedStamp(db_, latest);
}

void LocalStore::record(const SyncOp& op) {
  db_.transaction([&] { recordInOrder({&op, 1}); });
}

void LocalStore::recordAll(const std::vector<SyncOp>& ops) {
  recordAll(ops, [] {});
}

void LocalStore::recordAll(const std::vector<SyncOp>& ops,
                           const std::function<void()>& checkFirst) {
  // One transaction and no savepoint per operation: a failure anywhere undoes them all,
  // and a savepoint would copy every page the operations touch once more.
  db_.transaction([&] {
    checkFirst();
    recordInOrder(ops);
  });
}

namespace {

// The documents whose changes can lose to another computer's change of the same state.
bool versionedDocument(const std::string& entity) {
  return entity == "invoice" || entity == "payment";
}

// The waiting operations that changed nothing but the mark that keeps them dropped.
std::set<std::string> droppedAmong(AppDatabase& db, const std::vector<PendingChange>& waiting) {
  std::set<std::string> out;
  for (const PendingChange& w : waiting) {
    if (droppedBefore(db, w.op)) out.insert(w.op.opId);
  }
  return out;
}

}  // namespace

void LocalStore::applyPulled(const std::vector<SyncOp>& ops,
                             const std::function<void(const SyncOp&)>& beforeEach) {
  // The clock is raised past these stamps before they apply; the database keeps the
  // largest with them, so a restart never starts the clock behind one.
  std::string latest;
  for (const SyncOp& op : ops) latest = std::max(latest, op.hlc);
  keepAppliedStamp(db_, latest);

  PendingChanges pending(db_);
  std::vector<PendingChange> waiting =
      pending.empty() ? std::vector<PendingChange>{} : pending.all();
  std::set<std::string> waitingIds;
  for (const PendingChange& w : waiting) waitingIds.insert(w.op.opId);
  // Whether the page holds only the first waiting operations, in the order they were made.
  // One sent again after the server refused it (its answer lost) lands after those made
  // later, and then the order changes even without another computer's.
  bool inPlace = ops.size() <= waiting.size();
  for (std::size_t i = 0; inPlace && i < ops.size(); ++i) {
    inPlace = ops[i].opId == waiting[i].op.opId;
  }

  Page page(*this);
  if (inPlace || waiting.empty()) {
    // Nothing comes before the waiting operations that were not already before them: those
    // in the page were applied in their place already.
    for (const SyncOp& op : ops) {
      if (beforeEach) beforeEach(op);
      if (waitingIds.count(op.opId) != 0) {
        pending.forget(op.opId);
      } else {
        page.apply(op);
      }
    }
    return;
  }

  // Those that changed nothing but their mark where they last applied lost then already.
  const std::set<std::string> droppedEarlier = droppedAmong(db_, waiting);
  for (auto w = waiting.rbegin(); w != waiting.rend(); ++w) undoChange(db_, w->undo);
  std::map<std::string, const PendingChange*> byId;
  for (const PendingChange& w : waiting) byId[w.op.opId] = &w;
  // This computer's own operations in the order they now apply: those the page places,
  // then those still waiting.
  std::vector<const SyncOp*> ownOrder;
  for (const SyncOp& op : ops) {
    if (byId.count(op.opId) != 0) ownOrder.push_back(&op);
  }
  std::set<std::string> inPage;
  for (const SyncOp* op : ownOrder) inPage.insert(op->opId);
  for (const PendingChange& w : waiting) {
    if (inPage.count(w.op.opId) == 0) ownOrder.push_back(&w.op);
  }
  // Whether an operation that changed something where it was made changes nothing now, or
  // is a cancel that now meets its document cancelled by another computer first (a second
  // cancel only gives its time and reason).
  const auto lostNow = [&](const PendingChange& w, const RecordedChange& now, bool metCancel) {
    const bool changedBefore = !w.undo.empty() && droppedEarlier.count(w.op.opId) == 0;
    if ((now.changedNothing() || metCancel || droppedBefore(db_, w.op)) && changedBefore &&
        versionedDocument(w.op.entity)) {
      keepLost(w.op, ops, ownOrder);
    }
  };
  std::set<std::string> placed;
  for (const SyncOp& op : ops) {
    if (beforeEach) beforeEach(op);
    const auto own = byId.find(op.opId);
    if (own == byId.end()) {
      page.apply(op);
      continue;
    }
    const bool metCancel = meetsCancelled(op);
    lostNow(*own->second, recordChanges(db_, [&] { page.apply(op); }), metCancel);
    pending.forget(op.opId);
    placed.insert(op.opId);
  }
  for (const PendingChange& w : waiting) {
    if (placed.count(w.op.opId) != 0) continue;
    RecordedChange again;
    const bool metCancel = meetsCancelled(w.op);
    try {
      again = db_.transaction([&] { return recordChanges(db_, [&] { apply(w.op); }); });
    } catch (const std::exception&) {
      // It cannot apply to the state it now meets: it changes nothing, as on the others.
    }
    lostNow(w, again, metCancel);
    pending.replaceUndo(w.key, again.undo);
  }
}

namespace {

// The bill a return names, for the finalize of a note.
std::optional<std::string> returnedBill(const SyncOp& op) {
  if (op.entity != "invoice" || op.opType != "finalize") return std::nullopt;
  return payload::optText(op.payload, "source_document_id");
}

// Whether `op` changed the document `lost` changed, the bill `lost` returns goods of
// (`lostReturns`), or a return of the same bill or of the bill `lost` changed.
bool sameOrLeaning(const SyncOp& lost, const std::optional<std::string>& lostReturns,
                   const SyncOp& op) {
  if (op.entity == lost.entity && op.entityId == lost.entityId) return true;
  if (lost.entity != "invoice" || op.entity != "invoice") return false;
  const auto opReturns = returnedBill(op);
  if (lostReturns && (op.entityId == *lostReturns || opReturns == lostReturns)) return true;
  return opReturns && *opReturns == lost.entityId;
}

// The money given back with a cancel or bin of a bill that lost, which stands: the payments
// recorded right after it on this computer that settle that bill (a payment made applies
// wherever it goes, also where it is not applied yet).
std::int64_t refundStanding(const SyncOp& lost, const std::vector<const SyncOp*>& ownOrder) {
  if (lost.entity != "invoice" || (lost.opType != "cancel" && lost.opType != "delete")) return 0;
  auto at = std::find_if(ownOrder.begin(), ownOrder.end(),
                         [&](const SyncOp* op) { return op->opId == lost.opId; });
  if (at == ownOrder.end()) return 0;
  std::int64_t sum = 0;
  for (++at; at != ownOrder.end() && (*at)->entity == "payment" && (*at)->opType == "create";
       ++at) {
    const SyncOp& refund = **at;
    const Payload* allocations = payload::find(refund.payload, "allocations");
    if (allocations == nullptr || !allocations->is_array()) continue;
    bool settlesBill = false;
    for (const Payload& allocation : *allocations) {
      settlesBill = settlesBill || (allocation.is_object() &&
                                    payload::optText(allocation, "invoice_id") == lost.entityId);
    }
    if (settlesBill)
      sum = IntMath::add(sum, payload::optInteger(refund.payload, "amount_paise").value_or(0));
  }
  return sum;
}

// What the person who made a lost change reads of its document: a bill's kind, shown
// number and total, or a payment's direction and amount, as the document now stands.
void addDocumentFacts(AppDatabase& db, const SyncOp& lost, nlohmann::ordered_json& details) {
  const auto textAt = [](const ResultRow& row, const char* key) -> std::optional<std::string> {
    const auto* s = std::get_if<std::string>(&row.at(key));
    return s ? std::optional<std::string>(*s) : std::nullopt;
  };
  const auto numberAt = [](const ResultRow& row, const char* key) -> std::optional<std::int64_t> {
    const auto* n = std::get_if<std::int64_t>(&row.at(key));
    return n ? std::optional<std::int64_t>(*n) : std::nullopt;
  };
  if (lost.entity == "invoice") {
    const auto rows = db.query(
        "SELECT i.type AS type, i.total_paise AS total, CASE WHEN i.type = 'purchase' AND "
        "i.supplier_bill_number IS NOT NULL THEN i.supplier_bill_number ELSE s.prefix || '-' "
        "|| printf('%04d', i.number) END AS number FROM invoices i LEFT JOIN invoice_series s "
        "ON s.id = i.series_id WHERE i.id = ?",
        {lost.entityId});
    if (rows.empty()) return;
    if (const auto type = textAt(rows.front(), "type")) details["document_type"] = *type;
    if (const auto number = textAt(rows.front(), "number")) details["document_number"] = *number;
    if (const auto total = numberAt(rows.front(), "total")) details["document_paise"] = *total;
  } else if (lost.entity == "payment") {
    const auto rows =
        db.query("SELECT direction, amount_paise FROM payments WHERE id = ?", {lost.entityId});
    if (rows.empty()) return;
    if (const auto direction = textAt(rows.front(), "direction")) {
      details["document_direction"] = *direction;
    }
    if (const auto amount = numberAt(rows.front(), "amount_paise")) {
      details["document_paise"] = *amount;
    }
  }
}

}  // namespace

bool LocalStore::meetsCancelled(const SyncOp& op) {
  if (op.opType != "cancel") return false;
  const char* table = op.entity == "invoice"   ? "invoices"
                      : op.entity == "payment" ? "payments"
                                               : nullptr;
  if (table == nullptr) return false;
  return !db_.query(
                 std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND status = 'cancelled'",
                 {op.entityId})
              .empty();
}

void LocalStore::keepLost(const SyncOp& lost, const std::vector<SyncOp>& page,
                          const std::vector<const SyncOp*>& ownOrder, const std::string& reason) {
  // A payment that goes to the bin or back with its bill follows the bill: the bill's lost
  // move is what the person reads.
  if (const auto bill = payload::optText(lost.payload, "with_bill_id")) {
    if (!db_.query("SELECT 1 FROM sync_rejections WHERE entity = 'invoice' AND entity_id = ? "
                   "AND op_type = ?",
                   {*bill, lost.opType})
             .empty()) {
      return;
    }
  }
  // The change that won: the last one of the same document, or of a document it leans on
  // or that leans on it, before the lost one in the page, or the page's last of those
  // when the lost one waited after it.
  std::optional<std::string> lostReturns = returnedBill(lost);
  if (!lostReturns && lost.entity == "invoice") {
    // A restore of a return names only the note; its bill is in the note's row.
    const auto rows =
        db_.query("SELECT source_document_id FROM invoices WHERE id = ?", {lost.entityId});
    if (!rows.empty()) lostReturns = rows::textOf(rows.front(), "source_document_id");
  }
  const SyncOp* won = nullptr;
  for (const SyncOp& op : page) {
    if (op.opId == lost.opId) break;
    if (sameOrLeaning(lost, lostReturns, op)) won = &op;
  }
  nlohmann::ordered_json details = nlohmann::ordered_json::object();
  if (won != nullptr) {
    details["won_op_id"] = won->opId;
    details["won_op_type"] = won->opType;
    details["won_hlc"] = won->hlc;
    if (won->userId) details["won_user_id"] = *won->userId;
  }
  addDocumentFacts(db_, lost, details);
  if (const std::int64_t refund = refundStanding(lost, ownOrder); refund > 0) {
    details["refund_paise"] = refund;
  }
  // Kept once: a cancel still waiting is met cancelled again with every later page.
  if (!db_.query("SELECT 1 FROM sync_rejections WHERE op_id = ? AND reason = ?",
                 {lost.opId, reason})
           .empty()) {
    return;
  }
  db_.execute("DELETE FROM sync_rejections WHERE op_id = ?", {lost.opId});
  rows::insert(
      db_, db_.syncRejections(),
      {{"op_id", lost.opId},
       {"entity", lost.entity},
       {"entity_id", lost.entityId},
       {"op_type", lost.opType},
       {"reason", reason},
       {"details", compactJson(details)},
       {"at", now_().unixSeconds()},
       {"payload", compactJson(lost.payload.is_object() ? lost.payload : Payload::object())},
       {"hlc", lost.hlc},
       {"user_id", lost.userId ? SqlValue{*lost.userId} : SqlValue{}}});
}

void LocalStore::refused(const std::string& opId) {
  PendingChanges pending(db_);
  const std::vector<PendingChange> waiting = pending.all();
  const auto at = std::find_if(waiting.begin(), waiting.end(),
                               [&](const PendingChange& w) { return w.op.opId == opId; });
  if (at == waiting.end()) return;
  // Undone as before a page: the later ones first, then the refused one, and the later
  // ones applied again on the state they now meet.
  const std::set<std::string> droppedEarlier = droppedAmong(db_, waiting);
  for (auto w = waiting.rbegin(); &*w != &*at; ++w) undoChange(db_, w->undo);
  undoChange(db_, at->undo);
  pending.forget(opId);
  std::vector<const SyncOp*> ownOrder;
  for (auto w = std::next(at); w != waiting.end(); ++w) ownOrder.push_back(&w->op);
  for (auto w = std::next(at); w != waiting.end(); ++w) {
    RecordedChange again;
    try {
      again = db_.transaction([&] { return recordChanges(db_, [&] { apply(w->op); }); });
    } catch (const std::exception&) {
      // It cannot apply without the refused change: it changes nothing, as on the others.
    }
    const bool changedBefore = !w->undo.empty() && droppedEarlier.count(w->op.opId) == 0;
    if ((again.changedNothing() || droppedBefore(db_, w->op)) && changedBefore &&
        versionedDocument(w->op.entity)) {
      keepLost(w->op, {}, ownOrder, "rests_on_refused");
    }
    pending.replaceUndo(w->key, again.undo);
  }
}

void LocalStore::sendAgain(const SyncOp& op) {
  db_.transaction([&] { recordInOrder({&op, 1}); });
}

void LocalStore::forgetPending() { PendingChanges(db_).forgetAll(); }

}  // namespace morvane
