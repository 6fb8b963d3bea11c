// Field merge, tombstones and insert-or-merge over the clock columns.
#include "data/store/field_merge.h"

#include "data/store/dropped_ops.h"
#include "data/store/row_writes.h"
#include "data/store/store_errors.h"

namespace morvane {
namespace {

// A row with no stored clocks gives an empty object, so every incoming key wins. Text that is not
// valid JSON throws from the parser; valid JSON of another shape throws PayloadFormatError.
nlohmann::ordered_json decodeClocks(const std::optional<std::string>& stored) {
  if (!stored) return nlohmann::ordered_json::object();
  auto clocks = nlohmann::ordered_json::parse(*stored);
  if (!clocks.is_object()) throw PayloadFormatError("field_hlcs is not a JSON object");
  return clocks;
}

// True when an incoming clock beats the stored one (a missing or null one always loses).
bool wins(const nlohmann::ordered_json& clocks, std::string_view key, const std::string& clock) {
  const auto it = clocks.find(key);
  if (it == clocks.end() || it->is_null()) return true;
  if (!it->is_string()) return true;
  // Clocks are compared as text, so they must be written in a form that sorts by time. The
  // comparison is strict: an equal clock loses, and applying the same operation twice changes
  // nothing the second time.
  return clock > it->get<std::string>();
}

void writeClocks(StoreContext& ctx, const TableDescription& table, const SyncOp& op,
                 const nlohmann::ordered_json& clocks) {
  // The row's hlc never goes back: an older operation can still win a field that has no clock, and
  // max then keeps the newer hlc. coalesce is needed because SQLite's two-argument max gives NULL
  // when either side is NULL.
  ctx.db.execute("UPDATE " + quoteIdentifier(table.tableName()) +
                     " SET field_hlcs = ?, hlc = max(coalesce(hlc, ''), ?) WHERE id = ?",
                 {compactJson(clocks), op.hlc, op.entityId});
}

}  // namespace

// Gives each key the same clock: status and in_time at clock c become {"status":c,"in_time":c}. A
// payload that is not an object gives {}.
std::string _clocks(const Payload& payload, std::string_view clock) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (payload.is_object()) {
    for (const auto& [key, value] : payload.items()) out[key] = std::string(clock);
  }
  return compactJson(out);
}

void _lww(StoreContext& ctx, const TableDescription& table, const SyncOp& op,
          const FieldMapper& mapper) {
  if (droppedBefore(ctx.db, op)) return;
  const auto rows = ctx.db.query(
      "SELECT hlc, field_hlcs FROM " + quoteIdentifier(table.tableName()) + " WHERE id = ?",
      {op.entityId});
  // A change of a row that is not there changes nothing: its create was refused and
  // reaches the log after it, when sent again.
  if (rows.empty()) return keepDropped(ctx.db, op);
  auto clocks = decodeClocks(rows::textOf(rows.front(), "field_hlcs"));
  Payload won = Payload::object();
  // Each key is judged alone. If status is stored at clock "b" and in_time at "d", an operation at
  // "c" changes status and leaves in_time as it is.
  for (const auto& [key, value] : op.payload.items()) {
    if (!wins(clocks, key, op.hlc)) continue;
    won[key] = value;
    // The clock is recorded even for a key the mapper has no column for.
    clocks[key] = op.hlc;
  }
  // When every key loses, the row's hlc is not raised either.
  if (won.empty()) return;
  // Values and clocks go in two statements and must land together; values without their clocks
  // could be overwritten by an older operation.
  rows::update(ctx.db, table, mapper(won), op.entityId);
  writeClocks(ctx, table, op, clocks);
}

void _tombstone(StoreContext& ctx, const TableDescription& table, const SyncOp& op) {
  if (droppedBefore(ctx.db, op)) return;
  const auto rows = ctx.db.query(
      "SELECT deleted_at, field_hlcs FROM " + quoteIdentifier(table.tableName()) + " WHERE id = ?",
      {op.entityId});
  // As a change of a row that is not there: dropped.
  if (rows.empty()) return keepDropped(ctx.db, op);
  auto clocks = decodeClocks(rows::textOf(rows.front(), "field_hlcs"));
  // Deletion is merged like a field named deleted_at, so a delete and its reversal compete by
  // clock, apart from the row's other fields.
  if (!wins(clocks, "deleted_at", op.hlc)) return;
  clocks["deleted_at"] = op.hlc;
  SqlValue deletedAt;
  // A row already deleted keeps its first deletion time. Any other operation type leaves deletedAt
  // NULL, which brings the row back.
  if (op.opType == "delete") {
    const auto existing = rows::integerOf(rows.front(), "deleted_at");
    deletedAt = existing ? *existing : ctx.now().unixSeconds();
  }
  ctx.db.execute("UPDATE " + quoteIdentifier(table.tableName()) +
                     " SET deleted_at = ?, field_hlcs = ?, hlc = max(coalesce(hlc, ''), ?) "
                     "WHERE id = ?",
                 {deletedAt, compactJson(clocks), op.hlc, op.entityId});
}

void insertOrMerge(StoreContext& ctx, const TableDescription& table, const SyncOp& op,
                   const std::vector<std::string_view>& mergeableKeys,
                   const std::function<ColumnValues()>& fullRow, const FieldMapper& mapper) {
  Payload mergeable = Payload::object();
  // Only keys present in the payload are taken; an absent one gets no clock, so a later operation
  // can set it freely.
  for (std::string_view key : mergeableKeys) {
    if (const auto* v = payload::find(op.payload, key)) mergeable[std::string(key)] = *v;
  }
  if (!rows::byId(ctx.db, table, op.entityId)) {
    // fullRow is called only for a new row, so any checks it makes are not run on a merge.
    ColumnValues values = fullRow();
    values.emplace_back("hlc", op.hlc);
    values.emplace_back("field_hlcs", _clocks(mergeable, op.hlc));
    rows::insert(ctx.db, table, values);
    return;
  }
  SyncOp merge = op;
  // Keys outside mergeableKeys are dropped here, so on an existing row they change nothing and get
  // no clock.
  merge.payload = std::move(mergeable);
  _lww(ctx, table, merge, mapper);
}

}  // namespace morvane
