// The operation log's entry points. `record` and `recordAll` apply operations made on
// this computer and append them to the outbox in one transaction, all or nothing, and
// keep each one's undo until the pulled log brings it back; `apply` applies one
// operation (local or pulled) inside the caller's transaction and never writes the
// outbox; a `Page` applies the operations of one pulled page the same way, and
// `applyPulled` puts a pulled page in its place in the log before this computer's own
// operations still waiting there (see local_store.cpp).
// The store holds only the database; any number may share one.
#pragma once

#include <functional>
#include <span>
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
  // The same with `checkFirst` run first in that transaction: what it throws records
  // nothing.
  void recordAll(const std::vector<SyncOp>& ops, const std::function<void()>& checkFirst);
  // Runs the handler of (entity, opType); an unknown pair changes nothing.
  void apply(const SyncOp& op);

  // Applies the operations of one page of the server's log, in its order, inside the
  // caller's transaction, calling `beforeEach` before each. This computer's own
  // operations that the log has not brought back yet are undone first and applied again
  // after the page, so every computer applies the same operations in the same order; one
  // that then changes nothing has lost to a change made elsewhere, and is kept among the
  // refused operations for the person who made it.
  void applyPulled(const std::vector<SyncOp>& ops,
                   const std::function<void(const SyncOp&)>& beforeEach = {});
  // The server refused the operation: what it changed here is undone exactly (the
  // operations made after it are applied again on the state without it), and it waits
  // no more. One of those that then changes nothing is kept among the refused operations.
  void refused(const std::string& opId);
  // Applies a refused operation again and queues it as if it were made now, with its
  // id; inside the caller's transaction, all or nothing.
  void sendAgain(const SyncOp& op);
  // Forgets every undo kept (the books were replaced or cut, so they would not apply).
  void forgetPending();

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
  void appendToOutbox(const SyncOp& op, const std::string& payloadText);
  // Applies the operations in order inside the caller's transaction, each kept with its
  // undo and queued in the outbox.
  void recordInOrder(std::span<const SyncOp> ops);
  // Keeps a change that changes nothing any more among the refused operations, with the
  // change that won in `page` and the money given back with it that still stands.
  // Whether `op` cancels a bill or payment that is cancelled already.
  bool meetsCancelled(const SyncOp& op);
  void keepLost(const SyncOp& lost, const std::vector<SyncOp>& page,
                const std::vector<const SyncOp*>& ownOrder,
                const std::string& reason = "another_counter_first");

  AppDatabase& db_;
  NowSource now_;
};

}  // namespace morvane
