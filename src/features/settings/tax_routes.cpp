/*
 * Swaps the build function of the two tax routes, found by pattern, for one that makes the page;
 * the new functions keep the container's address, so it must outlive them.
 */
#include "features/settings/tax_routes.h"

#include "features/settings/gst_filed_screen.h"
#include "features/settings/taxes_screen.h"

namespace morvane {

void installTaxScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/taxes") {
      route.build = [c](const RouteState&) -> QWidget* { return new TaxesScreen(*c); };
    } else if (route.pattern == "/settings/gst-filed") {
      route.build = [c](const RouteState&) -> QWidget* { return new GstFiledScreen(*c); };
    }
  }
}

}  // namespace morvane
