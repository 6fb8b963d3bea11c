// Every route of the application in matching order, each with the page it builds and
// the arguments taken from its path and query. A literal path comes before any pattern
// with a parameter that it would also match, so "new" is never taken as an id. Screens
// not built yet show a stand-in naming the screen; each screen replaces its own lines.
#include "app/router/route_table.h"

#include <QWidget>

#include <utility>

#include "app/router/router_pages.h"
#include "app/router/stand_in_page.h"
#include "core/time/business_date.h"

namespace morvane {
namespace {

using ArgsOf = std::function<StandInArgs(const RouteState&)>;

// The arguments are worked out when the page is built, not when the table is. The builder may run
// more than once for a route, as Try again repeats it, so it only reads its captures and never
// moves from them.
Route standIn(std::string pattern, RouteFrame frame, std::string screen, ArgsOf args = {}) {
  Route route;
  route.pattern = std::move(pattern);
  route.frame = frame;
  route.build = [screen = std::move(screen), args = std::move(args)](const RouteState& state) {
    return new StandInPage(screen, args ? args(state) : StandInArgs{});
  };
  return route;
}

// A page without a frame goes straight into the router's outer stack, and going to one takes the
// desktop frame out of view.
Route entry(std::string pattern, std::string screen) {
  return standIn(std::move(pattern), RouteFrame::none, std::move(screen));
}

// These pages normally join the frame's own stack, but one pushed while the tab shell is in view
// lands on the current branch.
Route framed(std::string pattern, std::string screen, ArgsOf args = {}) {
  return standIn(std::move(pattern), RouteFrame::desktop, std::move(screen), std::move(args));
}

// The router indexes its branch arrays with this number, so it must lie between 0 and kBranchCount
// - 1, that is 0 to 5.
Route tab(std::string pattern, int branch, std::string screen) {
  Route route = standIn(std::move(pattern), RouteFrame::tab, std::move(screen));
  route.branch = branch;
  return route;
}

// Off is the text "false", not an absent value, so it stays distinct from an argument left unset.
std::optional<std::string> flag(bool on) { return on ? "true" : "false"; }

// "1" yes, "0" no, anything else or absent: not set.
std::optional<std::string> tristate(const std::optional<std::string>& text) {
  if (text == "1") return flag(true);
  if (text == "0") return flag(false);
  return std::nullopt;
}

// In each pair the page's argument comes first, then the query key: {"partyId", "party"} turns
// ?party=p7 into partyId p7. A key missing from the query still yields its argument, without a
// value, so the list keeps its length and order.
ArgsOf queryArgs(std::vector<std::pair<std::string, std::string>> names) {
  return [names = std::move(names)](const RouteState& s) {
    StandInArgs args;
    for (const auto& [arg, key] : names) args.emplace_back(arg, s.queryValue(key));
    return args;
  };
}

// param is the name after the colon in the pattern and must be spelled the same: pathArg("billId",
// "id") on /bill/:id turns /bill/b12 into billId b12.
ArgsOf pathArg(std::string arg, std::string param) {
  return [arg = std::move(arg), param = std::move(param)](const RouteState& s) {
    return StandInArgs{{arg, s.param(param)}};
  };
}

// A bill page of a fixed kind with the party and the source document from the query.
ArgsOf documentOf(std::string kind) {
  return [kind = std::move(kind)](const RouteState& s) {
    return StandInArgs{{"kind", kind},
                       {"partyId", s.queryValue("party")},
                       {"fromDocumentId", s.queryValue("from")}};
  };
}

}  // namespace

// The router takes the first pattern that fits, so moving a line can change which page opens. The
// pattern's text is also a key elsewhere: routeAllowed compares it literally and reads parameters
// by name, so renaming /payment/:id or its id here alone would drop the page's access check.
std::vector<Route> appRoutes() {
  std::vector<Route> routes;
  Route splash;
  splash.pattern = "/splash";
  splash.frame = RouteFrame::none;
  splash.build = [](const RouteState&) { return makeSplashPage(); };
  routes.push_back(std::move(splash));

  routes.push_back(entry("/login", "LoginScreen"));
  routes.push_back(entry("/test-copy", "TestCopyStartScreen"));
  routes.push_back(entry("/start", "StartScreen"));
  routes.push_back(entry("/pin", "PinSetupScreen"));
  routes.push_back(entry("/lock", "LockScreen"));

  routes.push_back(framed("/settings/print-setup", "PrintSetupScreen"));
  routes.push_back(framed("/settings/taxes", "TaxesScreen"));
  routes.push_back(framed("/settings/transactions", "TransactionsScreen"));
  routes.push_back(framed("/settings/godowns", "GodownsScreen"));
  routes.push_back(framed("/settings/firms", "FirmsScreen"));
  routes.push_back(framed("/settings/recycle-bin", "RecycleBinScreen"));
  routes.push_back(framed("/items/party-prices", "PartyPricesScreen",
                          queryArgs({{"partyId", "party"}, {"itemId", "item"}})));
  routes.push_back(framed("/price-lists", "PriceListsScreen"));
  routes.push_back(framed("/service-due", "ServiceDueScreen"));
  routes.push_back(framed("/settings/loyalty", "LoyaltyScreen"));
  routes.push_back(framed("/settings/close-year", "CloseYearScreen"));
  routes.push_back(framed("/settings/gst-filed", "GstFiledScreen"));
  // Each bound falls back on its own: with from given and to absent, the range runs from that day
  // to today. The date is read at every build, so a program left running past midnight does not
  // keep the old one.
  routes.push_back(framed("/gstr2b", "Gstr2bScreen", [](const RouteState& s) {
    const std::string today = BusinessDate::today();
    return StandInArgs{{"from", s.queryValue("from").value_or(today)},
                       {"to", s.queryValue("to").value_or(today)}};
  }));
  routes.push_back(framed("/price-lists/:id", "PriceListScreen", pathArg("priceListId", "id")));
  routes.push_back(framed("/transfers", "TransfersScreen"));
  routes.push_back(framed("/transfers/new", "TransferFormScreen"));
  routes.push_back(framed("/settings/users", "UsersScreen"));
  // This line and the export one must stay above /reports/:key, which would otherwise take them as
  // reports with the keys activity and export.
  routes.push_back(framed("/reports/activity", "ActivityScreen",
                          queryArgs({{"userId", "user"}, {"userName", "name"}})));
  routes.push_back(framed("/reports/export", "ExportScreen"));
  routes.push_back(framed("/settings/backup", "BackupScreen"));
  routes.push_back(framed("/settings/products", "ProductSettingsScreen"));
  routes.push_back(framed("/settings/devices", "DevicesScreen"));
  routes.push_back(framed("/settings/theme", "ThemeScreen"));
  routes.push_back(framed("/settings/errors", "ErrorReportScreen"));

  // goBranch opens a branch at the first tab pattern of its number and uses that pattern as the
  // location, so these can hold no parameter. A number without a tab route would lead to "/".
  routes.push_back(tab("/", 0, "HomeScreen"));
  routes.push_back(tab("/parties", 1, "PartiesScreen"));
  routes.push_back(tab("/items", 2, "ItemsScreen"));
  routes.push_back(tab("/reports", 3, "ReportsScreen"));
  routes.push_back(tab("/dashboard", 4, "PhoneDashboard"));
  routes.push_back(tab("/menu", 5, "PhoneMenu"));

  // The kind comes from the query here, sale when absent, whereas the lines using documentOf fix
  // it. For example ?kind=purchase&cash=1 gives kind purchase and cashSale "true", and without
  // cash the flag stays unset.
  routes.push_back(framed("/bill-page", "BillPage", [](const RouteState& s) {
    return StandInArgs{{"kind", s.queryValue("kind").value_or("sale")},
                       {"partyId", s.queryValue("party")},
                       {"fromDocumentId", s.queryValue("from")},
                       {"cashSale", tristate(s.queryValue("cash"))}};
  }));
  routes.push_back(framed("/bill/new", "BillPage", documentOf("sale")));
  routes.push_back(framed("/sale-order/new", "BillPage", documentOf("sale_order")));
  routes.push_back(framed("/quotation/new", "BillPage", documentOf("quotation")));
  routes.push_back(framed("/challan/new", "BillPage", documentOf("delivery_challan")));
  routes.push_back(framed("/documents/:type", "DocumentsScreen", pathArg("type", "type")));
  routes.push_back(framed("/purchase/new", "BillPage", documentOf("purchase")));
  routes.push_back(framed("/order/new", "BillPage", documentOf("purchase_order")));
  routes.push_back(framed("/proforma/new", "BillPage", documentOf("proforma")));
  routes.push_back(framed("/bill/:id", "BillScreen", pathArg("billId", "id")));
  routes.push_back(framed("/bill/:id/edit", "BillPage", [](const RouteState& s) {
    return StandInArgs{{"kind", "sale"}, {"editBillId", s.param("id")}};
  }));
  routes.push_back(framed("/party/new", "PartyFormScreen", queryArgs({{"name", "name"}})));
  routes.push_back(framed("/party/:id", "PartyScreen", pathArg("partyId", "id")));
  routes.push_back(framed("/party/:id/edit", "PartyFormScreen", pathArg("partyId", "id")));
  routes.push_back(
      framed("/item/new", "ItemFormScreen", queryArgs({{"barcode", "barcode"}, {"name", "name"}})));
  routes.push_back(framed("/item/:id", "ProductScreen", pathArg("itemId", "id")));
  routes.push_back(framed("/item/:id/edit", "ItemFormScreen", pathArg("itemId", "id")));
  routes.push_back(framed("/items/categories", "CategoriesScreen"));
  routes.push_back(framed("/items/units", "UnitsScreen"));
  routes.push_back(framed("/items/bulk-update", "BulkUpdateScreen"));
  routes.push_back(framed("/items/barcodes", "BarcodeGeneratorScreen"));
  // Only parties is told apart; any other word, such as /import/abc, opens the products import.
  routes.push_back(framed("/import/:kind", "ImportScreen", [](const RouteState& s) {
    return StandInArgs{{"kind", s.param("kind") == "parties" ? "parties" : "products"}};
  }));
  routes.push_back(framed("/settings", "SettingsScreen", queryArgs({{"search", "q"}})));
  routes.push_back(framed("/reports/:key", "ReportScreen", [](const RouteState& s) {
    const auto from = s.queryValue("from");
    const auto to = s.queryValue("to");
    // The report gets both ends of the range or neither: ?from=a without to leaves both unset, so
    // the page never sees half a range.
    const bool range = from && to;
    return StandInArgs{{"reportKey", s.param("key")},
                       {"embedded", flag(false)},
                       {"lowOnly", flag(s.queryValue("low") == "1")},
                       {"partyId", s.queryValue("party")},
                       {"from", range ? from : std::nullopt},
                       {"to", range ? to : std::nullopt}};
  }));
  routes.push_back(framed("/expenses", "ExpensesScreen"));
  routes.push_back(framed("/staff", "StaffScreen"));
  routes.push_back(framed("/staff/new", "StaffFormScreen"));
  routes.push_back(framed("/staff/:id", "StaffMemberScreen", pathArg("staffId", "id")));
  routes.push_back(framed("/staff/:id/edit", "StaffFormScreen", pathArg("staffId", "id")));
  routes.push_back(framed("/payment/:id", "PaymentScreen", pathArg("paymentId", "id")));
  routes.push_back(framed("/money/:direction", "MoneyScreen", pathArg("direction", "direction")));
  routes.push_back(framed("/money-accounts", "MoneyAccountsScreen"));
  routes.push_back(framed("/reminders", "PaymentRemindersScreen"));
  routes.push_back(framed("/repeat-bills", "RepeatBillsScreen"));
  routes.push_back(framed("/repeat-bills/new", "NewBillScreen", [](const RouteState&) {
    return StandInArgs{{"kind", "repeat"}};
  }));
  routes.push_back(framed("/repeat-bills/:id/edit", "NewBillScreen", [](const RouteState& s) {
    return StandInArgs{{"kind", "repeat"}, {"repeatBillId", s.param("id")}};
  }));
  // A sale with cashSale fixed to "true" and no party argument at all; nothing from the query
  // reaches the page's arguments.
  routes.push_back(framed("/counter", "BillPage", [](const RouteState&) {
    return StandInArgs{{"kind", "sale"}, {"cashSale", flag(true)}};
  }));
  // Must stay above /return/:billId: there "new" would count as a bill id, and the access check
  // would look it up before ReturnScreen opened.
  routes.push_back(framed("/return/new", "NewBillScreen", [](const RouteState& s) {
    return StandInArgs{{"kind", "credit_note"}, {"partyId", s.queryValue("party")}};
  }));
  // The parameter is called billId here, not id, and routeAllowed reads it under that name, so
  // both must change together.
  routes.push_back(framed("/return/:billId", "ReturnScreen", pathArg("billId", "billId")));
  // Here id is a query key, not a path parameter: /money-accounts/entries?id=a3 gives kind cash
  // and moneyAccountId a3.
  routes.push_back(framed("/money-accounts/entries", "MoneyEntriesScreen", [](const RouteState& s) {
    return StandInArgs{{"kind", s.queryValue("kind").value_or("cash")},
                       {"moneyAccountId", s.queryValue("id")}};
  }));
  return routes;
}

}  // namespace morvane
