// Puts the reports hub over its stand-in route "/reports".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installReportsHub(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
