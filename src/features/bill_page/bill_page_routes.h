// The bill page over the stand-ins of its routes: "/bill-page" with its query, the
// "…/new" route of each kind, "/counter" (a cash sale) and "/bill/:id/edit".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installBillPageScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
