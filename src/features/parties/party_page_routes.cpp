#include "features/parties/party_page_routes.h"

#include "features/parties/reminders_screen.h"
#include "features/parties/service_due_screen.h"

namespace morvane {

void installPartyPages(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/reminders") {
      route.build = [c](const RouteState&) -> QWidget* { return new PaymentRemindersScreen(*c); };
    } else if (route.pattern == "/service-due") {
      route.build = [c](const RouteState&) -> QWidget* { return new ServiceDueScreen(*c); };
    }
  }
}

}  // namespace morvane
