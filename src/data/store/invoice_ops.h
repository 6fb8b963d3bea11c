// The handlers of documents (entity "invoice": finalize, edit, cancel, delete to the
// recycle bin and restore) and of goods received and sent back ("goods_in" and
// "goods_out", which only post). A document's changes are ordered by its version: an
// edit, delete or restore made on another version than the stored one changes nothing.
#pragma once

#include "data/store/entity_fields.h"
#include "data/store/store_context.h"

namespace morvane::invoice_ops {

// The header columns of a finalize or edit; `type` decides reserves_stock and
// tax_in_cost.
ColumnValues _header(const Payload& payload, const std::string& type);
// Upserts the line objects of a bill, positions from 1 in list order.
void _writeLines(StoreContext& ctx, const std::string& billId,
                 const std::vector<const Payload*>& lines);

void finalizeInvoice(StoreContext& ctx, const SyncOp& op);
void editInvoice(StoreContext& ctx, const SyncOp& op);
void cancelInvoice(StoreContext& ctx, const SyncOp& op);
void binInvoice(StoreContext& ctx, const SyncOp& op);
void goodsIn(StoreContext& ctx, const SyncOp& op);

}  // namespace morvane::invoice_ops
