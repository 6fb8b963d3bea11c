/*
 * Gives the money routes their page builders; a route missing from the table is not added, and
 * unmatched ones keep the builder they had.
 */
#include "app/startup/money_routes.h"

#include "features/money/expenses_screen.h"
#include "features/money/money_accounts_screen.h"
#include "features/money/money_entries_screen.h"

namespace morvane {

void installMoneyScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/money-accounts") {
      route.build = [c](const RouteState&) -> QWidget* { return new MoneyAccountsScreen(*c); };
    } else if (route.pattern == "/money-accounts/entries") {
      // Only "kind" has a fallback: without "id" in the query, the page gets an empty optional and
      // must cope with it.
      route.build = [c](const RouteState& s) -> QWidget* {
        return new MoneyEntriesScreen(*c, s.queryValue("kind").value_or("cash"),
                                      s.queryValue("id"));
      };
    } else if (route.pattern == "/expenses") {
      route.build = [c](const RouteState&) -> QWidget* { return new ExpensesScreen(*c); };
    }
  }
}

}  // namespace morvane
