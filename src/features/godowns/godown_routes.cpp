/*
 * Gives three routes, found by their exact pattern, a build function that creates the godowns
 * page, the transfers page or the transfer form. The pages get a callback that pushes a URI on the
 * router when there is one. The container is captured by address, so it must outlive the routes
 * and the pages built from them.
 */
#include "features/godowns/godown_routes.h"

#include <QPointer>

#include <memory>

#include "app/router/close_shown_page.h"
#include "app/router/router_provider.h"
#include "features/godowns/godowns_screen.h"
#include "features/godowns/transfer_form_screen.h"
#include "features/godowns/transfers_screen.h"

namespace morvane {

namespace {

std::function<void(const std::string&)> pusher(ProviderContainer* c) {
  return [c](const std::string& uri) {
    if (auto router = c->read(routerProvider)) router->push(uri);
  };
}

}  // namespace

void installGodownScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/godowns") {
      route.build = [c](const RouteState&) -> QWidget* { return new GodownsScreen(*c, pusher(c)); };
    } else if (route.pattern == "/transfers") {
      route.build = [c](const RouteState&) -> QWidget* {
        return new TransfersScreen(*c, pusher(c));
      };
    } else if (route.pattern == "/transfers/new") {
      // A save that ends once the person has left the form closes nothing.
      route.build = [c](const RouteState&) -> QWidget* {
        // The close callback is made before the form exists, so both share this holder, filled
        // after construction. The QPointer turns null once the form is destroyed.
        auto form = std::make_shared<QPointer<QWidget>>();
        auto* screen = new TransferFormScreen(*c, pusher(c), [c, form] {
          if (auto router = c->read(routerProvider)) closeShownPage(*router, *form);
        });
        *form = screen;
        return screen;
      };
    }
  }
}

}  // namespace morvane
