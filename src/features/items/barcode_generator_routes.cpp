/*
 * Gives two routes of the table, found by their pattern, builders that make the item tool screens,
 * and leaves the others alone. The builders keep a pointer to the container, so it must outlive
 * the routes.
 */
#include "features/items/barcode_generator_routes.h"

#include <QPointer>

#include "app/router/close_shown_page.h"
#include "app/router/router_provider.h"
#include "features/items/barcode_generator_screen.h"
#include "features/items/bulk_edit_screen.h"

namespace morvane {

void installItemToolScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/items/barcodes") {
      route.build = [c](const RouteState&) -> QWidget* { return new BarcodeGeneratorScreen(*c); };
    } else if (route.pattern == "/items/bulk-update") {
      route.build = [c](const RouteState&) -> QWidget* {
        auto* screen = new BulkUpdateScreen(*c);
        // A QPointer turns null when the screen is destroyed, so the callback never holds a
        // dangling page.
        screen->onLeave = [c, page = QPointer<QWidget>(screen)] {
          if (auto router = c->read(routerProvider)) closeShownPage(*router, page);
        };
        return screen;
      };
    }
  }
}

}  // namespace morvane
