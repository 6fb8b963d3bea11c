// Puts the numbering page behind its stand-in route "/settings/transactions" of the route
// table; the page works with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installNumberingScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
