// Operations that changed nothing where the log placed them, kept by id in local state so
// that they stay so wherever the log is read again over what came after them: a change of
// a master row that was not there yet (its create refused and sent again), or a document
// refused by the one it leans on (a return whose bill was binned, a cancel of a bill with
// returns) that a later change of that one would let through.
#pragma once

#include "data/local/app_database.h"
#include "data/store/sync_op.h"

namespace morvane {

bool droppedBefore(AppDatabase& db, const SyncOp& op);
// Keeps `op` as dropped. Written with the change, so undoing a waiting operation forgets it.
void keepDropped(AppDatabase& db, const SyncOp& op);

}  // namespace morvane
