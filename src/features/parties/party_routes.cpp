// A saved form closes itself; closeWithParty is the one place that hands the saved
// party's id back to the page that opened the form.
#include "features/parties/party_routes.h"

#include <any>
#include <string>

#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "features/parties/party_form_screen.h"

namespace morvane {

namespace {

// The opener receives the id when it pushed the form with a std::string result.
void closeWithParty(ProviderContainer& container, const std::string& partyId) {
  if (auto router = container.read(routerProvider)) router->pop(std::any(partyId));
}

QWidget* partyForm(ProviderContainer* c, std::optional<std::string> id,
                   std::optional<QString> name) {
  return new PartyFormScreen(*c, std::move(id), std::move(name),
                             [c](const std::string& partyId) { closeWithParty(*c, partyId); });
}

}  // namespace

void installPartyScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/party/new") {
      route.build = [c](const RouteState& s) -> QWidget* {
        const auto name = s.queryValue("name");
        return partyForm(
            c, std::nullopt,
            name ? std::optional<QString>(QString::fromStdString(*name)) : std::nullopt);
      };
    } else if (route.pattern == "/party/:id/edit") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return partyForm(c, s.param("id"), std::nullopt);
      };
    }
  }
}

}  // namespace morvane
