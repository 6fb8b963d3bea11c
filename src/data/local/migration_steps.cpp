// Runs the upgrade steps whose test the stored version passes, and within each step
// the actions whose table existed (or is created by the upgrade) at that version, one
// after another. The caller's transaction makes a failed upgrade leave nothing behind.
#include "data/local/migration_steps.h"

#include <cassert>

#include "data/local/app_database.h"
#include "data/local/upgrade/table_rebuild.h"
#include "data/local/upgrade/upgrade_steps.h"

namespace morvane {

void runUpgradeSteps(Migrator& migrator, int fromVersion, int toVersion) {
  // The steps bring a file to the current version; only the stored version decides.
  assert(toVersion == AppDatabase::kSchemaVersion);
  (void)toVersion;
  const AppDatabase& database = migrator.database();
  for (const UpgradeStep& step : upgradeSteps()) {
    if (!step.runsFrom(fromVersion)) continue;
    for (const UpgradeAction& action : step.actions) {
      if (!action.runsFrom(fromVersion)) continue;
      switch (action.kind) {
        case UpgradeAction::Kind::AddColumn:
          migrator.addColumn(action.table(database), action.column(database));
          break;
        case UpgradeAction::Kind::CreateTable:
          migrator.createTable(action.table(database));
          break;
        case UpgradeAction::Kind::CreateIndex:
          migrator.createIndex(action.index(database));
          break;
        case UpgradeAction::Kind::RebuildTable:
          rebuildTable(migrator, *action.rebuild);
          break;
      }
    }
  }
}

}  // namespace morvane
