// Puts the devices page behind its stand-in route "/settings/devices"; the page works
// with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installDeviceScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
