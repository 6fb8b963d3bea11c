// Master-row handlers over the key tables of entity_fields.
#include "data/store/master_ops.h"

#include "data/store/field_merge.h"
#include "data/store/posting_writer.h"
#include "data/store/row_writes.h"
#include "domain/ids/deterministic_id.h"
#include "domain/posting/posting_rules.h"

namespace morvane::master_ops {
namespace {

// Applies one operation to a master row. Creates go mostly through `upsertWithClocks`, updates
// through `merge`, and deletions through `_tombstone`, so most handlers only choose the table and
// the field specs that belong together. Batches and prices use `insertOrMerge` with a row builder
// and a mapper instead. Creating a party or an item also posts its opening balance or opening
// stock, after the row is written. The handlers keep no state between calls: all they need comes
// from the context and the operation.
FieldMapper mapperOf(FieldSpecs specs) {
  return [specs](const Payload& won) { return updateColumns(specs, won); };
}

// Gives `insertOrMerge` both forms of the write: a callback that builds the whole row, and the
// mapper for a field merge. The callback supplies only the id and the declared columns; unlike
// `upsertWithClocks` it adds no hlc or field_hlcs itself.
void priceInsertOrMerge(StoreContext& ctx, const TableDescription& table, FieldSpecs specs,
                        const SyncOp& op) {
  insertOrMerge(
      ctx, table, op, {"price_paise", "includes_tax"},
      [&] {
        ColumnValues values{{"id", op.entityId}};
        for (auto& column : createColumns(specs, op.payload)) values.push_back(std::move(column));
        return values;
      },
      mapperOf(specs));
}

}  // namespace

void upsertWithClocks(StoreContext& ctx, const TableDescription& table, FieldSpecs specs,
                      const SyncOp& op, ColumnValues extra) {
  // Built before the row is looked up, though the merge path drops it: this is what checks the
  // whole payload as an insert would. Moved below the branch, a payload that an insert refuses
  // could pass when the row exists.
  ColumnValues values{{"id", op.entityId}};
  for (auto& column : createColumns(specs, op.payload)) values.push_back(std::move(column));
  if (rows::byId(ctx.db, table, op.entityId)) {
    _lww(ctx, table, op, [&](const Payload& won) {
      // Reads the full payload but is limited by `won`, so a key that lost its clock comparison is
      // not written back.
      ColumnValues out = createColumns(specs, op.payload, &won);
      for (const auto& column : extra) {
        if (won.contains(column.first)) out.push_back(column);
      }
      return out;
    });
    return;
  }
  // Moving out of `extra` is fine here, because the merge path that also reads it has already
  // returned.
  for (auto& column : extra) values.push_back(std::move(column));
  values.emplace_back("hlc", op.hlc);
  // Stamps the payload's keys with this operation's clock, the starting point that later field
  // merges compare with.
  values.emplace_back("field_hlcs", _clocks(op.payload, op.hlc));
  rows::insert(ctx.db, table, values);
}

void merge(StoreContext& ctx, const TableDescription& table, FieldSpecs specs, const SyncOp& op) {
  _lww(ctx, table, op, mapperOf(specs));
}

void updateBusiness(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.business(), fields::business, op);
}

void createTaxRate(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.taxRates(), fields::taxRate, op);
}
void updateTaxRate(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.taxRates(), fields::taxRate, op);
}
void createTaxComponent(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.taxComponents(), fields::taxComponent, op);
}
void updateTaxComponent(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.taxComponents(), fields::taxComponent, op);
}
void createTdsTcsRate(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.tdsTcsRates(), fields::tdsTcsRate, op);
}
void updateTdsTcsRate(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.tdsTcsRates(), fields::tdsTcsRate, op);
}

void createParty(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.parties(), fields::party, op);
  // A missing, a null and a zero amount all mean no opening balance. A negative amount is still
  // posted, since the test below is only for zero. The amount and date come from the operation,
  // not from the stored row, so applying the same create again asks for the same posting.
  const std::int64_t amount = payload::optInteger(op.payload, "opening_balance_paise").value_or(0);
  const auto date = payload::optText(op.payload, "opening_balance_date");
  if (amount != 0 && date)
    _post(ctx, PostingRules::partyOpeningBalance(op.entityId, amount, *date));
}
void updateParty(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.parties(), fields::party, op);
}
void tombstoneParty(StoreContext& ctx, const SyncOp& op) { _tombstone(ctx, ctx.db.parties(), op); }

void createItem(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.items(), fields::item, op);
  const auto date = payload::optText(op.payload, "opening_stock_date");
  // The date decides for all opening stock: without it neither the item's own quantity nor any
  // entry of opening_batches is written.
  if (!date) return;
  const auto firm = payload::optText(op.payload, "opening_firm_id");
  const auto godown = payload::optText(op.payload, "opening_godown_id");
  const auto* serials = payload::find(op.payload, "opening_serials");
  // This posting carries no batch; batch quantities are posted one by one below. A missing
  // quantity is passed on as 0, not skipped as a party's zero amount is. Serials that are not a
  // non-empty list of texts count as none.
  _post(ctx, PostingRules::openingStock(
                 op.entityId, payload::optInteger(op.payload, "opening_stock_milli").value_or(0),
                 *date, firm, godown, std::nullopt, serials ? _serials(*serials) : std::nullopt));
  const auto batches = payload::optObjects(op.payload, "opening_batches");
  if (!batches) return;
  for (const auto& entry : *batches) {
    const std::string number = payload::text(entry, "number");
    // The id is computed from the item and the batch number, because an entry brings no id of its
    // own. The same value links the batch row to its stock posting below.
    const std::string batchId = DeterministicId::batch(op.entityId, number);
    Payload clocked = Payload::object();
    // All three keys get a clock even when the entry lacks them, so a field stored as NULL here
    // also has a clock for later merges to meet.
    for (const char* key : {"expiry_on", "mfg_on", "mrp_paise"}) clocked[key] = nullptr;
    // A batch row that is already there stays as it is, and its stock is still posted below. For a
    // new row, a missing key and a null one both store NULL.
    rows::insert(ctx.db, ctx.db.batches(),
                 {{"id", batchId},
                  {"item_id", op.entityId},
                  {"number", DeterministicId::batchNumber(number)},
                  {"expiry_on", _nstr(entry, "expiry_on").value_or(SqlValue{})},
                  {"mfg_on", _nstr(entry, "mfg_on").value_or(SqlValue{})},
                  {"mrp_paise", _nint(entry, "mrp_paise").value_or(SqlValue{})},
                  {"hlc", op.hlc},
                  {"field_hlcs", _clocks(clocked, op.hlc)}},
                 InsertMode::OrIgnore);
    // qty_milli is required: a missing or null one throws after the item and any earlier batches
    // were written, so the caller's transaction has to take them back.
    _post(ctx, PostingRules::openingStock(op.entityId, payload::integer(entry, "qty_milli"), *date,
                                          firm, godown, batchId));
  }
}
void updateItem(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.items(), fields::item, op);
}
void tombstoneItem(StoreContext& ctx, const SyncOp& op) { _tombstone(ctx, ctx.db.items(), op); }

// Has the handler signature, so an operation can have a handler and still change nothing in the
// store.
void noLocalEffect(StoreContext&, const SyncOp&) {}

void createBatch(StoreContext& ctx, const SyncOp& op) {
  // Only the three listed keys are named for merging; the item and the number appear just in the
  // row builder. The number passes through `batchNumber` as in `createItem`, so both ways of
  // creating a batch store it in the same form.
  insertOrMerge(
      ctx, ctx.db.batches(), op, {"expiry_on", "mfg_on", "mrp_paise"},
      [&] {
        ColumnValues values{
            {"id", op.entityId},
            {"item_id", payload::text(op.payload, "item_id")},
            {"number", DeterministicId::batchNumber(payload::text(op.payload, "number"))}};
        for (auto& column : createColumns(fields::batch, op.payload)) {
          values.push_back(std::move(column));
        }
        return values;
      },
      mapperOf(fields::batch));
}
void updateBatch(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.batches(), fields::batch, op);
}

void createPriceList(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.priceLists(), fields::priceList, op);
}
void updatePriceList(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.priceLists(), fields::priceList, op);
}
void tombstonePriceList(StoreContext& ctx, const SyncOp& op) {
  _tombstone(ctx, ctx.db.priceLists(), op);
}

// One handler serves the first price and later changes to it; there is no separate update. The
// same holds for `writePartyPrice`.
void writeListPrice(StoreContext& ctx, const SyncOp& op) {
  priceInsertOrMerge(ctx, ctx.db.priceListPrices(), fields::listPrice, op);
}
void writePartyPrice(StoreContext& ctx, const SyncOp& op) {
  priceInsertOrMerge(ctx, ctx.db.partyPrices(), fields::partyPrice, op);
}

void createGodown(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.godowns(), fields::godown, op);
}
void updateGodown(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.godowns(), fields::godown, op);
}
void createFirm(StoreContext& ctx, const SyncOp& op) {
  upsertWithClocks(ctx, ctx.db.firms(), fields::firm, op);
}
void updateFirm(StoreContext& ctx, const SyncOp& op) {
  merge(ctx, ctx.db.firms(), fields::firm, op);
}

void createInvoiceSeries(StoreContext& ctx, const SyncOp& op) {
  ColumnValues values{{"id", op.entityId}};
  for (auto& column : createColumns(fields::invoiceSeries, op.payload)) {
    values.push_back(std::move(column));
  }
  // Written by a plain upsert: no hlc or field_hlcs is set and the operation's clock is not looked
  // at here, unlike the creates that use `upsertWithClocks`.
  rows::upsert(ctx.db, ctx.db.invoiceSeries(), values);
}

}  // namespace morvane::master_ops
