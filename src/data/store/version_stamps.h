// Which version of a bill or payment a change was made on. A change names the version by
// its number, but two computers apart can each make a version of the same number. Every
// computer keeps, with each document above its first version, the stamp of the change
// that made its present version: a change stamped below that was made without knowing
// it (a computer's clock passes every stamp it applies and every one it makes), so it
// was made on another version of that number and applies to nothing. Kept in the
// computer's local state, written while a change applies, so undoing the change puts
// the stamp back as well.
#pragma once

#include <cstdint>
#include <string>

#include "data/local/app_database.h"
#include "data/store/sync_op.h"

namespace morvane::version_stamps {

// Whether `op`, which names `version` of its document, was made on the stored version
// of that number. A first version, an operation without a stamp and a version made by
// an older build without one count as made on it.
bool madeOn(AppDatabase& db, const SyncOp& op, std::int64_t version);

// `op` has made the document's new present version. A stamp that no clock could pass is
// not kept: the version then counts as one every later change was made on.
void made(AppDatabase& db, const SyncOp& op);

}  // namespace morvane::version_stamps
