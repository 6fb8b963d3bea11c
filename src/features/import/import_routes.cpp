/*
 * Gives the "/import/:kind" entry of the route table a builder that opens the import page.
 */
#include "features/import/import_routes.h"

#include "features/import/import_screen.h"

namespace morvane {

void installImportScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  // The builders run after this call and use this pointer, so the container must outlive them.
  for (auto& route : routes) {
    if (route.pattern == "/import/:kind") {
      route.build = [c](const RouteState& state) -> QWidget* {
        const ImportKind kind =
            state.param("kind") == "parties" ? ImportKind::parties : ImportKind::products;
        return new ImportScreen(*c, kind);
      };
    }
  }
}

}  // namespace morvane
