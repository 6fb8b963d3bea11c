// Puts the step bill screen over its stand-in routes.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installStepBillScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
