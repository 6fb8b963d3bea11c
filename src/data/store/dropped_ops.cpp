// The marks of operations that changed nothing where the log placed them.
#include "data/store/dropped_ops.h"

namespace morvane {
namespace {

std::string keyOf(const SyncOp& op) { return "dropped/" + op.opId; }

}  // namespace

bool droppedBefore(AppDatabase& db, const SyncOp& op) {
  return !op.opId.empty() && db.stateValue(keyOf(op)).has_value();
}

void keepDropped(AppDatabase& db, const SyncOp& op) {
  if (!op.opId.empty()) db.setState(keyOf(op), "1");
}

}  // namespace morvane
