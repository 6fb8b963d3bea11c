/*
 * Swaps in the page builder for the matching route, leaving others unchanged.
 */
#include "features/settings/numbering_routes.h"

#include "features/settings/transactions_screen.h"

namespace morvane {

void installNumberingScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders keep this pointer, so the container must outlive them.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/transactions") {
      route.build = [c](const RouteState&) -> QWidget* { return new TransactionsScreen(*c); };
    }
  }
}

}  // namespace morvane
