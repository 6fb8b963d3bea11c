// Puts the settings hub and the theme page over their stand-in routes.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installSettingsHubScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
