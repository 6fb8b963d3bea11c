// The pages open the others on top of themselves; a saved form goes back to where it was
// opened from, and removing a person returns to the register in place of the pages on
// the way.
#include "app/startup/staff_routes.h"

#include <QPointer>

#include <memory>

#include "app/router/close_shown_page.h"
#include "app/router/router_provider.h"
#include "features/staff/staff_form_screen.h"
#include "features/staff/staff_member_screen.h"
#include "features/staff/staff_screen.h"

namespace morvane {

namespace {

std::function<void(const std::string&)> pusher(ProviderContainer* c) {
  return [c](const std::string& uri) {
    if (auto router = c->read(routerProvider)) router->push(uri);
  };
}

// A save that ends once the person has left the form closes nothing.
QWidget* staffForm(ProviderContainer* c, std::optional<std::string> id) {
  auto form = std::make_shared<QPointer<QWidget>>();
  auto* screen = new StaffFormScreen(
      *c, std::move(id),
      [c, form] {
        if (auto router = c->read(routerProvider)) closeShownPage(*router, *form);
      },
      [c] {
        if (auto router = c->read(routerProvider)) router->go("/staff");
      });
  *form = screen;
  return screen;
}

}  // namespace

void installStaffScreens(std::vector<Route>& routes, ProviderContainer& container) {
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/staff") {
      route.build = [c](const RouteState&) -> QWidget* { return new StaffScreen(*c, pusher(c)); };
    } else if (route.pattern == "/staff/new") {
      route.build = [c](const RouteState&) -> QWidget* { return staffForm(c, std::nullopt); };
    } else if (route.pattern == "/staff/:id/edit") {
      route.build = [c](const RouteState& s) -> QWidget* { return staffForm(c, s.param("id")); };
    } else if (route.pattern == "/staff/:id") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new StaffMemberScreen(*c, s.param("id").value_or(""), pusher(c));
      };
    }
  }
}

}  // namespace morvane
