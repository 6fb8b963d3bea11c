/*
 * Gives the routes with the pattern "/settings/print-setup" a builder that makes a
 * PrintSetupScreen, reading the PDF view builder from the container when the page is built.
 */
#include "features/settings/print_setup_routes.h"

#include "app/sharing/sharing_providers.h"
#include "features/settings/print_setup_screen.h"

namespace morvane {

void installPrintSetupScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builder keeps this pointer, so the container must outlive the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/print-setup") {
      route.build = [c](const RouteState&) -> QWidget* {
        return new PrintSetupScreen(*c, c->read(pdfViewProvider));
      };
    }
  }
}

}  // namespace morvane
