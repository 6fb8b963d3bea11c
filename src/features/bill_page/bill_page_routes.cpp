/*
 * Fills in the page builders of bill routes that are already in the table, adding none and leaving
 * routes with other patterns as they were. Each builder, when called, turns its fixed kind and the
 * route's values into a BillRoute and returns a new BillPage for it.
 */
#include "features/bill_page/bill_page_routes.h"

#include <map>
#include <string>

#include "features/bill_page/bill_page.h"

namespace morvane {

void installBillPageScreens(std::vector<Route>& routes, ProviderContainer& container) {
  // The builders keep this pointer after the function returns, so the container must outlive the
  // routes.
  ProviderContainer* c = &container;
  static const std::map<std::string, std::string> kinds = {
      {"/bill/new", "sale"},           {"/sale-order/new", "sale_order"},
      {"/quotation/new", "quotation"}, {"/challan/new", "delivery_challan"},
      {"/purchase/new", "purchase"},   {"/order/new", "purchase_order"},
      {"/proforma/new", "proforma"}};
  for (auto& route : routes) {
    if (route.pattern == "/bill-page") {
      route.build = [c](const RouteState& s) -> QWidget* {
        BillRoute r;
        r.kind = s.queryValue("kind").value_or("sale");
        r.party = s.queryValue("party");
        r.from = s.queryValue("from");
        const auto cash = s.queryValue("cash");
        // A missing value, or one other than 1 or 0, leaves cash unset, and a reused tab then
        // keeps its own cash setting.
        if (cash == "1") r.cash = true;
        if (cash == "0") r.cash = false;
        return new BillPage(*c, std::move(r));
      };
    } else if (auto kind = kinds.find(route.pattern); kind != kinds.end()) {
      route.build = [c, kind = kind->second](const RouteState& s) -> QWidget* {
        return new BillPage(
            *c,
            BillRoute{.kind = kind, .party = s.queryValue("party"), .from = s.queryValue("from")});
      };
    } else if (route.pattern == "/counter") {
      // With no party or source document, an untouched sale tab is reused and switched to cash.
      route.build = [c](const RouteState&) -> QWidget* {
        return new BillPage(*c, BillRoute{.kind = "sale", .cash = true});
      };
    } else if (route.pattern == "/bill/:id/edit") {
      // The kind comes from the saved bill when it is read.
      route.build = [c](const RouteState& s) -> QWidget* {
        return new BillPage(*c, BillRoute{.kind = "sale", .id = s.param("id")});
      };
    }
  }
}

}  // namespace morvane
