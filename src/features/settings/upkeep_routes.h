// Puts the upkeep pages of a business behind their stand-in routes: closing the books
// ("/settings/close-year"), the recycle bin, the error report and backups.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installUpkeepScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
