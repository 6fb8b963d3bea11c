#include "features/items/barcode_generator_routes.h"

#include "features/items/barcode_generator_screen.h"

namespace morvane {

void installItemToolScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/items/barcodes") {
      route.build = [c](const RouteState&) -> QWidget* { return new BarcodeGeneratorScreen(*c); };
    }
  }
}

}  // namespace morvane
