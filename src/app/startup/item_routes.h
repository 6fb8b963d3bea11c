// Puts the real item catalogue pages behind their stand-in routes ("/items") of the
// route table; the pages work with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installItemScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
