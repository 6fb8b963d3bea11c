// Puts the print setup page over its stand-in route.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installPrintSetupScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
