// Puts the money pages behind their stand-in routes of the route table: the money
// accounts ("/money-accounts"), a place's passbook ("/money-accounts/entries", query
// "kind", "cash" when absent, and "id") and the expenses ("/expenses").
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installMoneyScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
