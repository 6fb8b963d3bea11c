// The handlers of stock adjustments, container returns, service reminders, GST
// filings, staff, expenses, money accounts and repeat bills. Reminders, filings, staff,
// money accounts and repeat bills are clocked rows; adjustments, returns and expenses
// are documents written once that post stock movements or a journal.
#pragma once

#include "data/store/store_context.h"

namespace morvane::row_ops {

void createStockAdjustment(StoreContext& ctx, const SyncOp& op);
void createContainerReturn(StoreContext& ctx, const SyncOp& op);
void writeServiceReminder(StoreContext& ctx, const SyncOp& op);
void createGstFiling(StoreContext& ctx, const SyncOp& op);
void updateGstFiling(StoreContext& ctx, const SyncOp& op);
void tombstoneGstFiling(StoreContext& ctx, const SyncOp& op);
void createStaff(StoreContext& ctx, const SyncOp& op);
void updateStaff(StoreContext& ctx, const SyncOp& op);
void tombstoneStaff(StoreContext& ctx, const SyncOp& op);
void createExpense(StoreContext& ctx, const SyncOp& op);
void cancelExpense(StoreContext& ctx, const SyncOp& op);
void createMoneyAccount(StoreContext& ctx, const SyncOp& op);
void updateMoneyAccount(StoreContext& ctx, const SyncOp& op);
void deleteMoneyAccount(StoreContext& ctx, const SyncOp& op);
void createRepeatBill(StoreContext& ctx, const SyncOp& op);
void updateRepeatBill(StoreContext& ctx, const SyncOp& op);
void deleteRepeatBill(StoreContext& ctx, const SyncOp& op);

}  // namespace morvane::row_ops
