/*
 * Sets the page builders of four routes in a table that already holds them, matching the exact
 * pattern; other routes stay as they are.
 */
#include "features/items/price_list_routes.h"

#include "features/items/categories_screen.h"
#include "features/items/party_prices_screen.h"
#include "features/items/price_lists_screen.h"

namespace morvane {

void installPriceListScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders keep this pointer and run later, so the container must outlive them.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/price-lists") {
      route.build = [c](const RouteState&) -> QWidget* { return new PriceListsScreen(*c); };
    } else if (route.pattern == "/price-lists/:id") {
      route.build = [c](const RouteState& state) -> QWidget* {
        // A missing id becomes an empty one, so the page is still built.
        return new PriceListScreen(*c, state.param("id").value_or(""));
      };
    } else if (route.pattern == "/items/party-prices") {
      route.build = [c](const RouteState& state) -> QWidget* {
        return new PartyPricesScreen(*c, state.queryValue("party"), state.queryValue("item"));
      };
    } else if (route.pattern == "/items/categories") {
      route.build = [c](const RouteState&) -> QWidget* { return new CategoriesScreen(*c); };
    }
  }
}

}  // namespace morvane
