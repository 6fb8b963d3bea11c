// Stock, money, staff, filing and reminder rows.
#include "data/store/row_ops.h"

#include "core/time/business_date.h"
#include "data/local/staff_days.h"
#include "data/store/entity_fields.h"
#include "data/store/field_merge.h"
#include "data/store/master_ops.h"
#include "data/store/payload_readers.h"
#include "data/store/posting_writer.h"
#include "data/store/row_writes.h"
#include "data/store/store_errors.h"
#include "domain/posting/posting_rules.h"

namespace morvane::row_ops {
namespace {

using K = FieldKind;
using U = UpdateReader;

// Applies the operations of several smaller record kinds to their tables. Most creates turn the
// payload into columns through a field table like this one, and most updates go through _lww with
// a mapper that turns the winning fields into columns. Where a record moves money or goods, the
// handler also posts: expenses, container returns and opening balances through _post, and stock
// adjustments by writing their movement themselves. A posting follows the row it belongs to.
constexpr FieldSpec kExpense[] = {
    {"firm_id", K::Text, OnCreate::Null, U::None},
    {"category", K::Text, OnCreate::Required, U::None},
    {"amount_paise", K::Integer, OnCreate::Required, U::None},
    {"mode", K::Text, OnCreate::Required, U::None},
    {"account_id", K::Text, OnCreate::Null, U::None},
    {"paid_on", K::Text, OnCreate::Required, U::None},
    {"note", K::Text, OnCreate::Null, U::None},
    {"made_by_name", K::Text, OnCreate::Null, U::None, {}, 0, "created_by_name"},
};

SqlValue textOrNull(const std::optional<std::string>& v) { return v ? SqlValue{*v} : SqlValue{}; }

// Wraps a field table as the callback that the merge functions call with the fields that won, so
// plain tables need no mapper of their own.
FieldMapper mapperOf(FieldSpecs specs) {
  return [specs](const Payload& won) { return updateColumns(specs, won); };
}

// weekly_offs as stored: the day numbers ascending, joined by ","; NULL for no days.
SqlValue weeklyOffsText(const nlohmann::ordered_json* value) {
  // A missing value and one that is not a list both give NULL, while a list with anything but
  // whole numbers in it throws. The update handler checks for a non-list itself before calling
  // this.
  if (value == nullptr || !value->is_array()) return SqlValue{};
  std::vector<std::int64_t> days;
  for (const auto& day : *value) {
    if (!day.is_number_integer()) throw PayloadTypeError("weekly_offs holds a non-integer");
    days.push_back(day.get<std::int64_t>());
  }
  return textOrNull(StaffOffDays::offDaysText(days));
}

// A delete without clock; applied again it keeps the first deletion's time.
void setDeletedNow(StoreContext& ctx, const TableDescription& table, const SyncOp& op) {
  // The time is the store's current one, not one from the operation. A row deleted at 100 and
  // deleted again at 160 still says 100, because coalesce prefers the stored value.
  ctx.db.execute("UPDATE " + quoteIdentifier(table.tableName()) +
                     " SET deleted_at = coalesce(deleted_at, ?) WHERE id = ?",
                 {ctx.now().unixSeconds(), op.entityId});
}

ExpenseDoc expenseDoc(const Expense& row) {
  return {row.id, PaymentMode::from(row.mode), row.amountPaise, row.paidOn, row.accountId};
}

}  // namespace

// The adjustment is its own stock movement: the row takes the operation's id, and no ledger entry
// is written.
void createStockAdjustment(StoreContext& ctx, const SyncOp& op) {
  const auto& p = op.payload;
  const auto* serialValue = payload::find(p, "serials");
  const auto serials = serialValue ? _serials(*serialValue) : std::nullopt;
  const std::string date = BusinessDate::of(payload::instant(p, "occurred_at"));
  const std::string itemId = payload::text(p, "item_id");
  const std::int64_t qty = payload::integer(p, "qty_delta_milli");
  // No invoice is passed, so the entries have none. A quantity of 0 gives direction 0, which
  // writes no serial entries, though the movement row is still written.
  _serialEntries(ctx, op.entityId, itemId, serials, qty > 0 ? 1 : (qty < 0 ? -1 : 0), date,
                 "adjustment");
  // An adjustment applied again writes over its own row, while its serial entries are ignored when
  // present. Optional fields missing from the payload are written as NULL.
  rows::upsert(ctx.db, ctx.db.stockMovements(),
               {{"id", op.entityId},
                {"item_id", itemId},
                {"qty_delta_milli", qty},
                {"kind", std::string("adjustment")},
                {"occurred_on", date},
                {"serials", serials ? SqlValue{compactJson(*serials)} : SqlValue{}},
                {"note", _nstr(p, "note").value_or(SqlValue{})},
                {"created_by", textOrNull(op.userId)},
                {"godown_id", _nstr(p, "godown_id").value_or(SqlValue{})},
                {"firm_id", _nstr(p, "firm_id").value_or(SqlValue{})},
                {"batch_id", _nstr(p, "batch_id").value_or(SqlValue{})}});
}

void createContainerReturn(StoreContext& ctx, const SyncOp& op) {
  const auto& p = op.payload;
  const std::string itemId = payload::text(p, "item_id");
  const std::int64_t qty = payload::integer(p, "qty_milli");
  const std::string returnedOn = payload::text(p, "returned_on");
  rows::upsert(ctx.db, ctx.db.containerReturns(),
               {{"id", op.entityId},
                {"party_id", payload::text(p, "party_id")},
                {"item_id", itemId},
                {"qty_milli", qty},
                {"returned_on", returnedOn},
                {"note", _nstr(p, "note").value_or(SqlValue{})}});
  // The movement is posted from the same values as the row, without a firm or a bill. Applied
  // again, the row is written over and the posting adds nothing.
  _post(ctx, PostingRules::containerReturn(op.entityId, itemId, qty, returnedOn));
}

void writeServiceReminder(StoreContext& ctx, const SyncOp& op) {
  // The first callback gives the full row for a reminder not stored yet; the mapper gives the
  // columns to change on one that is.
  insertOrMerge(
      ctx, ctx.db.serviceReminders(), op, {"done_on", "snoozed_until"},
      [&] {
        ColumnValues values{{"id", op.entityId}};
        for (auto& c : createColumns(fields::serviceReminder, op.payload)) {
          values.push_back(std::move(c));
        }
        return values;
      },
      mapperOf(fields::serviceReminder));
}

void createGstFiling(StoreContext& ctx, const SyncOp& op) {
  // A filing not stored yet is created with its clocks. One already stored is merged like an
  // update, so an older create does not write over newer fields.
  if (!rows::byId(ctx.db, ctx.db.gstFilings(), op.entityId)) {
    master_ops::upsertWithClocks(ctx, ctx.db.gstFilings(), fields::gstFiling, op);
    return;
  }
  _lww(ctx, ctx.db.gstFilings(), op, mapperOf(fields::gstFiling));
  // A month marked filed again after it was unmarked is filed when this is newer.
  SyncOp restore = op;
  // The copy differs only in its type and keeps the operation's id, payload and clock, so the
  // restore is weighed against the stored deletion as this same operation.
  restore.opType = "restore";
  _tombstone(ctx, ctx.db.gstFilings(), restore);
}
void updateGstFiling(StoreContext& ctx, const SyncOp& op) {
  _lww(ctx, ctx.db.gstFilings(), op, mapperOf(fields::gstFiling));
}
void tombstoneGstFiling(StoreContext& ctx, const SyncOp& op) {
  _tombstone(ctx, ctx.db.gstFilings(), op);
}

void createStaff(StoreContext& ctx, const SyncOp& op) {
  master_ops::upsertWithClocks(
      ctx, ctx.db.staffMembers(), fields::staff, op,
      {{"weekly_offs", weeklyOffsText(payload::find(op.payload, "weekly_offs"))}});
}
void updateStaff(StoreContext& ctx, const SyncOp& op) {
  _lww(ctx, ctx.db.staffMembers(), op, [](const Payload& won) {
    ColumnValues out = updateColumns(fields::staff, won);
    // A missing key leaves the stored days alone, while an explicit null clears them. Only those
    // two and a list are accepted; anything else throws before the row is changed.
    if (const auto* offs = payload::find(won, "weekly_offs")) {
      if (!offs->is_null() && !offs->is_array()) {
        throw PayloadTypeError("weekly_offs is not a list");
      }
      out.emplace_back("weekly_offs", weeklyOffsText(offs));
    }
    return out;
  });
}
void tombstoneStaff(StoreContext& ctx, const SyncOp& op) {
  _tombstone(ctx, ctx.db.staffMembers(), op);
}

void createExpense(StoreContext& ctx, const SyncOp& op) {
  ColumnValues values{{"id", op.entityId}};
  for (auto& c : createColumns(kExpense, op.payload)) values.push_back(std::move(c));
  values.emplace_back("created_by", textOrNull(op.userId));
  rows::upsert(ctx.db, ctx.db.expenses(), values);
  // Built from the payload with the same values the row has just received. The ledger lines are
  // inserted only when their ids are new, so the same create applied twice leaves one journal.
  const ExpenseDoc doc{op.entityId, PaymentMode::from(payload::text(op.payload, "mode")),
                       payload::integer(op.payload, "amount_paise"),
                       payload::text(op.payload, "paid_on"),
                       payload::optText(op.payload, "account_id")};
  _post(ctx, PostingRules::expense(doc), payload::optText(op.payload, "firm_id"));
}

void cancelExpense(StoreContext& ctx, const SyncOp& op) {
  auto found = ctx.db.select(ctx.db.expenses(), "WHERE id = ?", {op.entityId});
  // Not stored here (another firm's): nothing to cancel, and the pull goes on.
  if (found.empty()) return;
  const Expense& row = found.front();
  // A second cancel changes nothing, so the time and the journal of the first one applied stay.
  if (row.status == "cancelled") return;
  const DateTime at = payload::instant(op.payload, "cancelled_at");
  rows::update(ctx.db, ctx.db.expenses(),
               {{"status", std::string("cancelled")}, {"cancelled_at", at.unixSeconds()}}, row.id);
  // The row in hand was read before the update, and the reversal needs only its amount, mode, date
  // and account. It is dated by the business day of the cancel.
  _post(ctx, PostingRules::expenseCancelled(expenseDoc(row), BusinessDate::of(at)), row.firmId);
}

void createMoneyAccount(StoreContext& ctx, const SyncOp& op) {
  master_ops::upsertWithClocks(ctx, ctx.db.moneyAccounts(), fields::moneyAccount, op);
  const std::int64_t amount = payload::optInteger(op.payload, "opening_balance_paise").value_or(0);
  const auto date = payload::optText(op.payload, "opening_date");
  // An opening balance of 0, or one without a date, has nothing to post, so the account is stored
  // without a journal. The kind is read as an account code only past this point.
  if (amount == 0 || !date) return;
  _post(ctx, PostingRules::moneyAccountOpening(
                 op.entityId, AccountCode::from(payload::text(op.payload, "kind")), amount, *date));
}
void updateMoneyAccount(StoreContext& ctx, const SyncOp& op) {
  _lww(ctx, ctx.db.moneyAccounts(), op, mapperOf(fields::moneyAccount));
}
void deleteMoneyAccount(StoreContext& ctx, const SyncOp& op) {
  setDeletedNow(ctx, ctx.db.moneyAccounts(), op);
}

void createRepeatBill(StoreContext& ctx, const SyncOp& op) {
  const auto* lines = payload::find(op.payload, "lines");
  master_ops::upsertWithClocks(
      ctx, ctx.db.repeatBills(), fields::repeatBill, op,
      {{"lines", compactJson(lines ? *lines : nlohmann::ordered_json(nullptr))}});
}
void updateRepeatBill(StoreContext& ctx, const SyncOp& op) {
  _lww(ctx, ctx.db.repeatBills(), op, [](const Payload& won) {
    ColumnValues out = updateColumns(fields::repeatBill, won);
    // The lines are replaced as a whole when they won; when they are not among the winning fields
    // the column is left out and keeps its value.
    if (const auto* lines = payload::find(won, "lines"))
      out.emplace_back("lines", compactJson(*lines));
    return out;
  });
}
void deleteRepeatBill(StoreContext& ctx, const SyncOp& op) {
  // Marks the row instead of removing it, with no clock compared, so the deletion does not depend
  // on how old the operation is.
  setDeletedNow(ctx, ctx.db.repeatBills(), op);
}

}  // namespace morvane::row_ops
