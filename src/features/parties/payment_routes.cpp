/*
 * Gives two entries of the route table their page builders, matched by exact pattern and leaving
 * other entries alone. Each build makes a new page from its path parameter, and the container must
 * outlive the builders.
 */
#include "features/parties/payment_routes.h"

#include "features/parties/money_screen.h"
#include "features/parties/payment_screen.h"

namespace morvane {

void installPaymentScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/payment/:id") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new PaymentScreen(*c, s.param("id").value_or(std::string()));
      };
    } else if (route.pattern == "/money/:direction") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new MoneyScreen(*c, s.param("direction").value_or(std::string()));
      };
    }
  }
}

}  // namespace morvane
