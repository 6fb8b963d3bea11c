// Recording transactions, the outbox row and the dispatch table of every
// (entity, op type) pair.
#include "data/store/local_store.h"

#include <string_view>

#include "data/store/document_ops.h"
#include "data/store/invoice_ops.h"
#include "data/store/master_ops.h"
#include "data/store/payload_readers.h"
#include "data/store/payment_ops.h"
#include "data/store/row_ops.h"
#include "data/store/row_writes.h"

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

void LocalStore::appendToOutbox(const SyncOp& op) {
  rows::insert(db_, db_.outbox(),
               {{"op_id", op.opId},
                {"entity", op.entity},
                {"entity_id", op.entityId},
                {"op_type", op.opType},
                {"payload", compactJson(op.payload.is_object() ? op.payload : Payload::object())},
                {"hlc", op.hlc},
                {"user_id", op.userId ? SqlValue{*op.userId} : SqlValue{}}});
}

void LocalStore::record(const SyncOp& op) {
  db_.transaction([&] {
    apply(op);
    appendToOutbox(op);
  });
}

void LocalStore::recordAll(const std::vector<SyncOp>& ops) {
  db_.transaction([&] {
    for (const SyncOp& op : ops) {
      db_.transaction([&] {
        apply(op);
        appendToOutbox(op);
      });
    }
  });
}

}  // namespace morvane
