// The handlers of stock transfers, staff payments, attendance days and money
// movements. Transfers, staff payments and movements are written once and posted;
// their only later change is a cancel, which is final and posts the opposite rows
// once. Attendance days merge field by field by clock, like master rows.
#pragma once

#include "data/store/store_context.h"

namespace morvane::document_ops {

void createTransfer(StoreContext& ctx, const SyncOp& op);
void cancelTransfer(StoreContext& ctx, const SyncOp& op);
void createStaffPayment(StoreContext& ctx, const SyncOp& op);
void cancelStaffPayment(StoreContext& ctx, const SyncOp& op);
void markDay(StoreContext& ctx, const SyncOp& op);
void createMoneyMovement(StoreContext& ctx, const SyncOp& op);
void cancelMoneyMovement(StoreContext& ctx, const SyncOp& op);

}  // namespace morvane::document_ops
