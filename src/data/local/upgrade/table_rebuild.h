// Rebuilding a table under its full current declaration, for the changes that
// ALTER TABLE cannot make (renaming or removing columns): create a copy under a
// temporary name, carry every row across, drop the old table, rename the copy and run
// again the index and trigger statements that were on the old table.
#pragma once

#include <string_view>

#include "data/local/migration.h"
#include "data/local/upgrade/upgrade_steps.h"

namespace morvane {

// The temporary name of a table while it is rebuilt.
inline constexpr std::string_view kRebuildPrefix = "tmp_rebuild_";

// Runs inside the caller's transaction. Refuses (DatabaseError, before any statement)
// a left-out column that a new row must be given.
void rebuildTable(Migrator& migrator, const TableRebuild& rebuild);

}  // namespace morvane
