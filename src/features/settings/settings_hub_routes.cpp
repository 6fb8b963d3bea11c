/*
 * Replaces the build function of the routes already listed under the two settings patterns; it
 * adds none.
 */
#include "features/settings/settings_hub_routes.h"

#include "features/settings/settings_screen.h"
#include "features/settings/theme_screen.h"

namespace morvane {

void installSettingsHubScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The build functions keep this pointer, so the container must outlive the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings") {
      route.build = [c](const RouteState& state) -> QWidget* {
        return new SettingsScreen(*c, state.queryValue("q").value_or(""));
      };
    }
    if (route.pattern == "/settings/theme") {
      route.build = [c](const RouteState&) -> QWidget* { return new ThemeScreen(*c); };
    }
  }
}

}  // namespace morvane
