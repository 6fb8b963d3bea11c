// Puts the devices page and the firms page behind their stand-in routes
// "/settings/devices" and "/settings/firms"; the pages work with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installDeviceScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
