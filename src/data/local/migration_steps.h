// The upgrade of a database written by an earlier release, from its stored version
// (1 to 52) to the current one. The migration calls it inside its transaction; a step
// that throws leaves the file as it was, and the next open tries again.
#pragma once

#include "data/local/migration.h"

namespace morvane {

void runUpgradeSteps(Migrator& migrator, int fromVersion, int toVersion);

}  // namespace morvane
