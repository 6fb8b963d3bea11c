/*
 * Gives the existing "/item/:id" route its builder; a list without that pattern stays unchanged,
 * and the container must outlive the routes, which keep its address.
 */
#include "features/items/product_page_routes.h"

#include "features/items/product_page_screen.h"

namespace morvane {

void installProductScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern != "/item/:id") continue;
    route.build = [c](const RouteState& state) -> QWidget* {
      return new ProductScreen(*c, state.param("id").value_or(""));
    };
  }
}

}  // namespace morvane
