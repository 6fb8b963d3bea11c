/*
 * Gives the four party routes in the table a new build function, so opening one creates its screen
 * on the given container. Patterns are compared as exact text and no route is added, so the table
 * must hold them before the call.
 */
#include "features/parties/party_page_routes.h"

#include "features/parties/party_list_screen.h"
#include "features/parties/party_page_screen.h"
#include "features/parties/reminders_screen.h"
#include "features/parties/service_due_screen.h"

namespace morvane {

void installPartyPages(std::vector<Route>& routes, ProviderContainer& container) {
  // Each build function keeps this pointer and uses it when its page is opened, so the container
  // has to outlive the route table.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/reminders") {
      route.build = [c](const RouteState&) -> QWidget* { return new PaymentRemindersScreen(*c); };
    } else if (route.pattern == "/parties") {
      route.build = [c](const RouteState&) -> QWidget* { return new PartiesScreen(*c); };
    } else if (route.pattern == "/party/:id") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new PartyScreen(*c, s.param("id").value_or(std::string()));
      };
    } else if (route.pattern == "/service-due") {
      route.build = [c](const RouteState&) -> QWidget* { return new ServiceDueScreen(*c); };
    }
  }
}

}  // namespace morvane
