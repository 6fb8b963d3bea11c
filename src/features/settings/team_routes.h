// Puts the team page over its stand-in route "/settings/users".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installTeamScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
