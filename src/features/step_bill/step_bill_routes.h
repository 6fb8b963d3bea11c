// Puts the step bill screen and the repeat-bills list over their stand-in routes.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installStepBillScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
