// The merge of replicated rows by clock. Every such row keeps in `field_hlcs` the clock
// of the operation that last set each payload key; an incoming key wins only with a
// strictly larger clock text, so every computer ends with the same row whatever the
// order of arrival. Deletion is the clocked key "deleted_at". Rows are never removed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/payload_readers.h"
#include "data/store/store_context.h"

namespace morvane {

// Turns the won payload entries into the columns to write (keys it does not know
// write nothing).
using FieldMapper = std::function<ColumnValues(const Payload& won)>;

// Compact JSON mapping every payload key, in payload order, to clock.
std::string _clocks(const Payload& payload, std::string_view clock);

// The field merge of op into the row of `table` whose key is op.entityId; an id
// without a row changes nothing, and the same change applied again later (the log read
// again) changes nothing either.
void _lww(StoreContext& ctx, const TableDescription& table, const SyncOp& op,
          const FieldMapper& mapper);

// The clocked delete (op type "delete") or restore (any other op type).
void _tombstone(StoreContext& ctx, const TableDescription& table, const SyncOp& op);

// Insert of a new row, or the merge of only the mergeable keys into an existing one.
// `fullRow` builds the new row's columns (without hlc and field_hlcs).
void insertOrMerge(StoreContext& ctx, const TableDescription& table, const SyncOp& op,
                   const std::vector<std::string_view>& mergeableKeys,
                   const std::function<ColumnValues()>& fullRow, const FieldMapper& mapper);

}  // namespace morvane
