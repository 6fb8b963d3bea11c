// Puts the item pages behind their stand-in routes of the route table ("/items",
// "/items/units", and the product form at "/item/new" and "/item/:id/edit"); the pages
// work with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installItemScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
