/*
 * Replaces the build function of two routes already in the list, found by their exact pattern; a
 * pattern that is absent is passed over and no route is added.
 */
#include "features/settings/team_routes.h"

#include "features/reports/activity_screen.h"
#include "features/settings/users_screen.h"

namespace morvane {

void installTeamScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders run after this call has returned and keep this address, so the container must
  // outlive the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/users") {
      route.build = [c](const RouteState&) -> QWidget* { return new UsersScreen(*c); };
    } else if (route.pattern == "/reports/activity") {
      route.build = [c](const RouteState& state) -> QWidget* {
        return new ActivityScreen(*c, state.queryValue("user"), state.queryValue("name"));
      };
    }
  }
}

}  // namespace morvane
