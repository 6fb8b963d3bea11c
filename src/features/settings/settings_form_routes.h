// Puts the product settings and loyalty pages in place of their stand-ins in the route
// table; the router provider calls it with the rest of the installed screens.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installSettingsFormScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
