// Puts the payment view ("/payment/:id") and the Money In and Money Out lists
// ("/money/:direction") behind their routes of the route table.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installPaymentScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
