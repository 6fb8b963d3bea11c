// Puts the product page behind its stand-in route "/item/:id"; the page works with the
// given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installProductScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
