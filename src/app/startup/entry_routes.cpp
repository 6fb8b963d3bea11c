/*
 * Walks the route table once and swaps the builder of each entry whose pattern matches, leaving
 * the rest as they were. No page is made here: a builder makes a new one each time it runs.
 */
#include "app/startup/entry_routes.h"

#include "features/auth/lock_screen.h"
#include "features/auth/login_screen.h"
#include "features/auth/pin_setup_screen.h"
#include "features/business/start_screen.h"
#include "features/business/test_copy_start_screen.h"

namespace morvane {

void installEntryScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders copy this pointer and outlive the call, so the container must live for as long as
  // the routes can build pages.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/login") {
      route.build = [c](const RouteState&) -> QWidget* { return new LoginScreen(*c); };
    } else if (route.pattern == "/test-copy") {
      route.build = [c](const RouteState&) -> QWidget* { return new TestCopyStartScreen(*c); };
    } else if (route.pattern == "/start") {
      route.build = [c](const RouteState&) -> QWidget* { return new StartScreen(*c); };
    } else if (route.pattern == "/pin") {
      route.build = [c](const RouteState&) -> QWidget* { return new PinSetupScreen(*c); };
    } else if (route.pattern == "/lock") {
      route.build = [c](const RouteState&) -> QWidget* { return new LockScreen(*c); };
    }
  }
}

}  // namespace morvane
