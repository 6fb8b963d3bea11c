// A saved form closes itself; closeWithParty is the one place that hands the saved
// party's id back to the page that opened the form. A save that ends once the person has
// left the form closes nothing.
#include "features/parties/party_routes.h"

#include <any>
#include <string>

#include <QPointer>

#include <memory>

#include "app/router/close_shown_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "features/parties/party_form_screen.h"

namespace morvane {

namespace {

// The opener receives the id when it pushed the form with a std::string result.
void closeWithParty(ProviderContainer& container, const QWidget* form, const std::string& partyId) {
  if (auto router = container.read(routerProvider))
    closeShownPage(*router, form, std::any(partyId));
}

QWidget* partyForm(ProviderContainer* c, std::optional<std::string> id,
                   std::optional<QString> name) {
  auto form = std::make_shared<QPointer<QWidget>>();
  auto* screen = new PartyFormScreen(
      *c, std::move(id), std::move(name),
      [c, form](const std::string& partyId) { closeWithParty(*c, *form, partyId); });
  *form = screen;
  return screen;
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
