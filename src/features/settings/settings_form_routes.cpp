/*
 * Replaces the builders of two existing routes, found by exact pattern; other routes stay as they
 * are and none is added.
 */
#include "features/settings/settings_form_routes.h"

#include "features/settings/loyalty_screen.h"
#include "features/settings/product_settings_panel.h"

namespace morvane {

void installSettingsFormScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders keep this pointer, so the container must outlive the route table.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/products") {
      route.build = [c](const RouteState&) -> QWidget* { return new ProductSettingsScreen(*c); };
    } else if (route.pattern == "/settings/loyalty") {
      route.build = [c](const RouteState&) -> QWidget* { return new LoyaltyScreen(*c); };
    }
  }
}

}  // namespace morvane
