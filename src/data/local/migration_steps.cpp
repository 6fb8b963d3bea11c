// The upgrade steps, each adding what its schema version brought (tables, columns,
// indexes, table rebuilds) through the Migrator, in the order the steps must run.
#include "data/local/migration_steps.h"

#include <string>

#include "data/local/database_errors.h"

namespace morvane {

void runUpgradeSteps(Migrator& migrator, int fromVersion, int toVersion) {
  (void)migrator;
  // Until the steps are written, an older file is refused rather than stamped with the
  // current version without its later tables and columns; the refusal rolls back, so
  // the file stays as it was.
  throw DatabaseError("Upgrading a database from schema version " + std::to_string(fromVersion) +
                      " to " + std::to_string(toVersion) + " is not available.");
}

}  // namespace morvane
