/*
 * Replaces the builders of the item routes in place; a page is made only when its builder runs,
 * from the container and what the route state then carries.
 */
#include "app/startup/item_routes.h"

#include "features/items/item_form_screen.h"
#include "features/items/item_list_screen.h"
#include "features/items/units_screen.h"

namespace morvane {

void installItemScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/items") {
      route.build = [c](const RouteState&) -> QWidget* { return new ItemsScreen(*c); };
    } else if (route.pattern == "/item/new") {
      // A new item has no id, hence nullopt; "/item/new?barcode=123" hands over "123" and no name.
      route.build = [c](const RouteState& state) -> QWidget* {
        return new ItemFormScreen(*c, std::nullopt, state.queryValue("barcode"),
                                  state.queryValue("name"));
      };
    } else if (route.pattern == "/item/:id/edit") {
      // The pattern is compared as text, ":id" included; the actual id comes from the state when
      // the page is built.
      route.build = [c](const RouteState& state) -> QWidget* {
        return new ItemFormScreen(*c, state.param("id"));
      };
    } else if (route.pattern == "/items/units") {
      route.build = [c](const RouteState&) -> QWidget* { return new UnitsScreen(*c); };
    }
  }
}

}  // namespace morvane
