// The handlers of the setup and master rows: the business row, tax groups and
// components, TDS/TCS rates, parties and items with their openings, batches, price
// lists and their prices, party prices, godowns, firms and invoice series. A create
// inserts a new row; over a row that exists (a create pulled again) it merges like an
// update, so it never brings back values that later changes replaced. Updates merge
// field by field by clock.
#pragma once

#include "data/store/entity_fields.h"
#include "data/store/store_context.h"

namespace morvane::master_ops {

// The create with clocks. A new row gets id, the declared columns, `extra`, hlc and
// field_hlcs. Over an existing row each payload key wins only with a clock above its
// stored one and then writes what the insert would (its default for null, also keys an
// update leaves alone); `extra` columns are named by their payload key. Keys the payload
// lacks stay. The payload is checked as for an insert either way.
void upsertWithClocks(StoreContext& ctx, const TableDescription& table, FieldSpecs specs,
                      const SyncOp& op, ColumnValues extra = {});
// The update as a field merge through the declared mapper.
void merge(StoreContext& ctx, const TableDescription& table, FieldSpecs specs, const SyncOp& op);

void updateBusiness(StoreContext& ctx, const SyncOp& op);
void createTaxRate(StoreContext& ctx, const SyncOp& op);
void updateTaxRate(StoreContext& ctx, const SyncOp& op);
void createTaxComponent(StoreContext& ctx, const SyncOp& op);
void updateTaxComponent(StoreContext& ctx, const SyncOp& op);
void createTdsTcsRate(StoreContext& ctx, const SyncOp& op);
void updateTdsTcsRate(StoreContext& ctx, const SyncOp& op);
void createParty(StoreContext& ctx, const SyncOp& op);
void updateParty(StoreContext& ctx, const SyncOp& op);
void tombstoneParty(StoreContext& ctx, const SyncOp& op);
void createItem(StoreContext& ctx, const SyncOp& op);
void updateItem(StoreContext& ctx, const SyncOp& op);
void tombstoneItem(StoreContext& ctx, const SyncOp& op);
void noLocalEffect(StoreContext& ctx, const SyncOp& op);
void createBatch(StoreContext& ctx, const SyncOp& op);
void updateBatch(StoreContext& ctx, const SyncOp& op);
void createPriceList(StoreContext& ctx, const SyncOp& op);
void updatePriceList(StoreContext& ctx, const SyncOp& op);
void tombstonePriceList(StoreContext& ctx, const SyncOp& op);
void writeListPrice(StoreContext& ctx, const SyncOp& op);
void writePartyPrice(StoreContext& ctx, const SyncOp& op);
void createGodown(StoreContext& ctx, const SyncOp& op);
void updateGodown(StoreContext& ctx, const SyncOp& op);
void createFirm(StoreContext& ctx, const SyncOp& op);
void updateFirm(StoreContext& ctx, const SyncOp& op);
void createInvoiceSeries(StoreContext& ctx, const SyncOp& op);

}  // namespace morvane::master_ops
