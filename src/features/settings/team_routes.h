// Puts the team page and the change log over their stand-in routes "/settings/users" and
// "/reports/activity".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installTeamScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
