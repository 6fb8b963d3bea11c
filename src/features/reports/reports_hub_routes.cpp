/*
 * Points the "/reports" route at ReportsScreen; the builder keeps a pointer to the container,
 * which must outlive the routes.
 */
#include "features/reports/reports_hub_routes.h"

#include "features/reports/reports_screen.h"

namespace morvane {

void installReportsHub(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/reports") {
      route.build = [c](const RouteState&) -> QWidget* { return new ReportsScreen(*c); };
    }
  }
}

}  // namespace morvane
