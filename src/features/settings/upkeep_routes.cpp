/*
 * Walks the route table once and replaces the builder of each route whose pattern matches one of
 * four paths exactly. Other routes stay as they are, and a path missing from the table is not
 * added.
 */
#include "features/settings/upkeep_routes.h"

#include "features/settings/backup_screen.h"
#include "features/settings/close_year_screen.h"
#include "features/settings/error_report_screen.h"
#include "features/settings/recycle_bin_screen.h"

namespace morvane {

void installUpkeepScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders run later and copy this pointer, so the container must outlive the routes.
  ProviderContainer* c = &container;
  for (auto& route : routes) {
    if (route.pattern == "/settings/close-year") {
      route.build = [c](const RouteState&) -> QWidget* { return new CloseYearScreen(*c); };
    } else if (route.pattern == "/settings/recycle-bin") {
      route.build = [c](const RouteState&) -> QWidget* { return new RecycleBinScreen(*c); };
    } else if (route.pattern == "/settings/errors") {
      route.build = [c](const RouteState&) -> QWidget* { return new ErrorReportScreen(*c); };
    } else if (route.pattern == "/settings/backup") {
      route.build = [c](const RouteState&) -> QWidget* { return new BackupScreen(*c); };
    }
  }
}

}  // namespace morvane
