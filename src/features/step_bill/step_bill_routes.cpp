/*
 * Gives four route patterns the builder for their screen, looking through the route table by exact
 * pattern. Other routes keep the builder they had, and a pattern that is not in the table is not
 * added.
 */
#include "features/step_bill/step_bill_routes.h"

#include "features/step_bill/new_bill_screen.h"
#include "features/step_bill/repeat_bills_screen.h"

namespace morvane {

void installStepBillScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders hold this pointer and run later, so the container must outlive the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/return/new") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new NewBillScreen(*c, StepBillArgs{"credit_note", s.queryValue("party")});
      };
    } else if (route.pattern == "/repeat-bills/new") {
      route.build = [c](const RouteState&) -> QWidget* {
        return new NewBillScreen(*c, StepBillArgs{"repeat"});
      };
    } else if (route.pattern == "/repeat-bills/:id/edit") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new NewBillScreen(*c, StepBillArgs{"repeat", std::nullopt, s.param("id")});
      };
    } else if (route.pattern == "/repeat-bills") {
      route.build = [c](const RouteState&) -> QWidget* { return new RepeatBillsScreen(*c); };
    }
  }
}

}  // namespace morvane
