/*
 * Replaces the build function of the two matching routes in place and leaves other routes alone;
 * the builders keep a pointer to the container, which must therefore outlive the routes.
 */
#include "features/settings/device_routes.h"

#include "features/settings/devices_screen.h"
#include "features/settings/firms_screen.h"

namespace morvane {

void installDeviceScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/devices") {
      route.build = [c](const RouteState&) -> QWidget* { return new DevicesScreen(*c); };
    } else if (route.pattern == "/settings/firms") {
      route.build = [c](const RouteState&) -> QWidget* { return new FirmsScreen(*c); };
    }
  }
}

}  // namespace morvane
