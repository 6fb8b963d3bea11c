// Builds the router with the full route table, the session redirect and the background
// jobs kept by its frame. The redirect must never fail: a session state that cannot be
// read counts as one that failed to load, which sends the user to the sign-in page.
#include "app/router/router_provider.h"

#include "app/jobs/frame_jobs.h"
#include "app/router/redirect.h"
#include "app/router/route_access.h"
#include "app/router/route_table.h"
#include "app/session/session_provider.h"
#include "app/session/session_route.h"
#include "app/startup/entry_routes.h"
#include "app/startup/item_routes.h"
#include "app/startup/money_routes.h"
#include "app/startup/staff_routes.h"
#include "features/documents/document_routes.h"
#include "features/bill_page/bill_page_routes.h"
#include "features/godowns/godown_routes.h"
#include "features/home/home_routes.h"
#include "features/import/import_routes.h"
#include "features/items/price_list_routes.h"
#include "features/items/product_page_routes.h"
#include "features/parties/party_page_routes.h"
#include "features/items/barcode_generator_routes.h"
#include "features/parties/party_routes.h"
#include "features/parties/payment_routes.h"
#include "features/reports/export/export_routes.h"
#include "features/reports/gstr2b_screen.h"
#include "features/reports/report_screen.h"
#include "features/reports/reports_hub_routes.h"
#include "features/settings/device_routes.h"
#include "features/settings/numbering_routes.h"
#include "features/settings/print_setup_routes.h"
#include "features/settings/settings_form_routes.h"
#include "features/settings/settings_hub_routes.h"
#include "features/settings/tax_routes.h"
#include "features/settings/team_routes.h"
#include "features/step_bill/step_bill_routes.h"
#include "features/settings/upkeep_routes.h"

namespace morvane {

// Watching sessionProvider recomputes the state on each session change. While the session is still
// loading, readers get the default state: loading, locked, with nobody active.
const Provider<SessionRouteState> sessionRouteStateProvider(
    "sessionRouteStateProvider", [](Ref& ref) { return routeStateOf(ref.watch(sessionProvider)); });

// Works in a fixed order: the redirect, the route table, the screens installed into it, the
// shells, then the router and its session listener. The redirect and the frame hook both hold a
// plain pointer to the container, so the container has to outlive the router.
const Provider<std::shared_ptr<Router>> routerProvider("routerProvider", [](Ref& ref) {
  ProviderContainer* container = &ref.container();
  // Reads the session state anew at each call instead of capturing it, so a navigation after an
  // unlock is judged by the unlocked state.
  auto redirect = [container](std::string_view path) {
    SessionRouteState session;
    try {
      session = container->read(sessionRouteStateProvider);
    } catch (...) {
      // When the read throws, nothing has been assigned yet. The redirect therefore gets failed
      // together with the defaults: locked, no user and no open business.
      session.load = SessionRouteState::Load::failed;
    }
    return redirectFor(session, path);
  };
  // The table starts from appRoutes and each installer below is handed the same object. They have
  // to run before the router is made, since the table is moved into it and a later install would
  // not reach the router.
  auto routes = appRoutes();
  installEntryScreens(routes, *container);
  installItemScreens(routes, *container);
  installMoneyScreens(routes, *container);
  installReportScreens(routes, *container);
  installReportsHub(routes, *container);
  installGstr2bScreen(routes, *container);
  installPartyScreens(routes, *container);
  installPartyPages(routes, *container);
  installPaymentScreens(routes, *container);
  installSettingsFormScreens(routes, *container);
  installTeamScreens(routes, *container);
  installNumberingScreens(routes, *container);
  installSettingsHubScreens(routes, *container);
  installPrintSetupScreens(routes, *container);
  installStaffScreens(routes, *container);
  installTaxScreens(routes, *container);
  installDeviceScreens(routes, *container);
  installHomeScreens(routes, *container);
  installGodownScreens(routes, *container);
  installExportScreens(routes, *container);
  installImportScreens(routes, *container);
  installProductScreens(routes, *container);
  installDocumentScreens(routes, *container);
  installStepBillScreens(routes, *container);
  installItemToolScreens(routes, *container);
  installBillPageScreens(routes, *container);
  installUpkeepScreens(routes, *container);
  installPriceListScreens(routes, *container);
  // The frame keeps the background jobs, so they start with the first framed page shown.
  Router::Shells shells = homeShells(*container);
  // Has to be set before the shells are moved into the router in the next statement.
  shells.frameMade = [container](QWidget& frame) { keepJobsWithFrame(*container, frame); };
  auto router = std::make_shared<Router>(std::move(routes), std::move(redirect), std::move(shells));
  // Set before the router is returned, so nobody can get it from this provider without its access
  // rule.
  router->setAccess(routeAccess(*container));
  // The listener gets a weak pointer so that it does not keep the router alive by itself. Once the
  // router is gone, lock gives null and a session change does nothing.
  std::weak_ptr<Router> weak = router;
  ref.listen(sessionRouteStateProvider, [weak] {
    if (auto live = weak.lock()) live->refresh();
  });
  return router;
});

}  // namespace morvane
