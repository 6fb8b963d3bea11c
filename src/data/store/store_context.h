// What every operation handler works with: the open business's database and this
// computer's current time (for deletion marks and the fallbacks of edit and bin times).
// Handlers run inside the caller's transaction and keep nothing between operations but
// what `itemStock` holds for the operations of one pulled page and the room of the
// column lists in `billColumnLists`.
#pragma once

#include <functional>

#include "core/time/date_time.h"
#include "data/local/app_database.h"
#include "data/store/bill_column_lists.h"
#include "data/store/item_stock_flags.h"
#include "data/store/sync_op.h"

namespace morvane {

using NowSource = std::function<DateTime()>;

struct StoreContext {
  AppDatabase& db;
  NowSource now;
  // The item lookups of the page being applied; none: each operation reads its own.
  ItemStockFlags* itemStock = nullptr;
  // The column lists the bills of that page fill again; none: each bill makes its own.
  BillColumnLists* billColumnLists = nullptr;
};

using OpHandler = void (*)(StoreContext&, const SyncOp&);

}  // namespace morvane
