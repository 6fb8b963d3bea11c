// Puts the price-list, party price and category pages over their stand-in routes.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installPriceListScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
