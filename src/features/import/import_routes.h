// Puts the import page in place of its stand-in at "/import/:kind" ("parties", or products
// for any other kind).
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installImportScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
