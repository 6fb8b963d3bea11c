// Puts the godowns page and the stock transfer pages over their stand-in routes.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installGodownScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
