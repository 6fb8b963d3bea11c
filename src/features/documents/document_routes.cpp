/*
 * Replaces the build function of three known route patterns and leaves every other route as it is;
 * a pattern missing from the list is not added.
 */
#include "features/documents/document_routes.h"

#include "features/documents/bill_screen.h"
#include "features/documents/documents_screen.h"
#include "features/documents/return_screen.h"

namespace morvane {

void installDocumentScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders outlive this call, so they hold a pointer to the container, which must outlive
  // the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/bill/:id") {
      route.build = [c](const RouteState& s) -> QWidget* {
        // A missing id becomes an empty string.
        return new BillScreen(*c, s.param("id").value_or(std::string()),
                              s.queryValue("share") == "1");
      };
    } else if (route.pattern == "/documents/:type") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new DocumentsScreen(*c, s.param("type").value_or(std::string()));
      };
    } else if (route.pattern == "/return/:billId") {
      route.build = [c](const RouteState& s) -> QWidget* {
        return new ReturnScreen(*c, s.param("billId").value_or(std::string()));
      };
    }
  }
}

}  // namespace morvane
