// Puts the export page in place of its stand-in at "/reports/export".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installExportScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
