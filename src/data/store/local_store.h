// The operation log's entry points. `record` and `recordAll` apply operations made on
// this computer and append them to the outbox in one transaction, all or nothing;
// `apply` applies one operation (local or pulled) inside the caller's transaction and
// never writes the outbox; a `Page` applies the operations of one pulled page the same way.
// The store holds only the database; any number may share one.
#pragma once

#include <vector>

#include "data/local/app_database.h"
#include "data/store/store_context.h"
#include "data/store/sync_op.h"

namespace morvane {

class LocalStore {
 public:
  // now is this computer's clock for deletion marks and fallback times.
  explicit LocalStore(AppDatabase& db, NowSource now = {});

  void record(const SyncOp& op);
  void recordAll(const std::vector<SyncOp>& ops);
  // Runs the handler of (entity, opType); an unknown pair changes nothing.
  void apply(const SyncOp& op);

  // The handler of the pair, or nullptr when there is none.
  static OpHandler handlerFor(std::string_view entity, std::string_view opType);

  // Applies the operations of one pulled page, one at a time and in order, as apply()
  // does, inside the caller's transaction. What the bills of a page read alike (whether
  // each item tracks stock) is read once for the page and forgotten after every item
  // operation. Lives within one transaction in which nothing else writes items.
  class Page {
   public:
    explicit Page(LocalStore& store) : store_(store) {}
    void apply(const SyncOp& op);

   private:
    LocalStore& store_;
    ItemStockFlags itemStock_;
    BillColumnLists billColumnLists_;
  };

 private:
  void apply(const SyncOp& op, ItemStockFlags* itemStock, BillColumnLists* billColumnLists);
  void appendToOutbox(const SyncOp& op);

  AppDatabase& db_;
  NowSource now_;
};

}  // namespace morvane
