/*
 * Gives the export route a builder that makes a new page from the container, which is captured by
 * address and so must outlive the routes.
 */
#include "features/reports/export/export_routes.h"

#include "features/reports/export/export_screen.h"

namespace morvane {

void installExportScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/reports/export") {
      route.build = [c](const RouteState&) -> QWidget* { return new ExportScreen(*c); };
    }
  }
}

}  // namespace morvane
