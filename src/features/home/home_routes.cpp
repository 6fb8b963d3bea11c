/*
 * Gives the router the factories for the home area's frames and pages. Each factory keeps a
 * pointer to the container, which must therefore outlive the shells and routes, and makes a new
 * widget on every call.
 */
#include "features/home/home_routes.h"

#include "features/home/desktop_frame.h"
#include "features/home/home_screen.h"
#include "features/home/home_shell.h"
#include "features/home/phone_menu.h"

namespace morvane {

Router::Shells homeShells(ProviderContainer& container) {
  ProviderContainer* c = &container;
  Router::Shells shells;
  shells.desktopFrame = [c](Router& router, QWidget* content) -> QWidget* {
    return new DesktopFrame(*c, router, content);
  };
  shells.homeShell = [c](Router& router, QWidget* branches) -> QWidget* {
    return new HomeShell(*c, router, branches);
  };
  return shells;
}

void installHomeScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  // Only routes already in the list get a page; a pattern missing from it is not added.
  for (auto& route : routes) {
    if (route.pattern == "/") {
      route.build = [c](const RouteState&) -> QWidget* { return new HomeScreen(*c); };
    } else if (route.pattern == "/dashboard") {
      route.build = [c](const RouteState&) -> QWidget* { return new PhoneDashboard(*c); };
    } else if (route.pattern == "/menu") {
      route.build = [c](const RouteState&) -> QWidget* { return new PhoneMenu(*c); };
    }
  }
}

}  // namespace morvane
