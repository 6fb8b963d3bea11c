/*
 * Decides from a route's pattern and its path values whether the page may be built. routeAccess
 * hands the router a function that, on every call, fills a RouteReader from the container and
 * passes it to routeAllowed, which picks the rule by comparing the pattern's text. The owner
 * lookups run only inside the rules for bills, returns and payments. A pattern without a rule is
 * open.
 */
#include "app/router/route_access.h"

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/list_scope.h"
#include "app/business/rights_providers.h"
#include "features/reports/report_defs.h"

namespace morvane {
namespace {

// An empty wanted list gives false, so a report that names no rights is refused to everyone.
bool holdsAny(const std::vector<std::string>& rights, const std::vector<std::string>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
  });
}

bool billAllowed(const std::optional<std::string>& id, const RouteReader& reader) {
  if (!id || !reader.billOwner) return true;
  const auto owner = reader.billOwner(*id);
  return !owner || reader.sight.sees(*owner);
}

bool documentsAllowed(const std::string& type, const RouteReader& reader) {
  const BillSight& sight = reader.sight;
  // The cancelled sales are the bills' and the reports' list, as the menu offers it.
  if (type == "cancelled")
    return sight.seesKind("sale") && holdsAny(reader.rights, {"billing", "reports"});
  const auto& kinds = BillSight::allKinds();
  // A type that is no known kind passes, which leaves the answer to the page.
  if (std::find(kinds.begin(), kinds.end(), type) == kinds.end()) return true;
  return sight.seesKind(type);
}

}  // namespace

bool routeAllowed(const std::string& pattern, const RouteState& state, const RouteReader& reader) {
  const BillSight& sight = reader.sight;
  if (pattern == "/bill/:id" || pattern == "/bill/:id/edit")
    return billAllowed(state.param("id"), reader);
  if (pattern == "/return/:billId") return billAllowed(state.param("billId"), reader);
  if (pattern == "/documents/:type")
    return documentsAllowed(state.param("type").value_or(""), reader);
  if (pattern == "/payment/:id") {
    const auto id = state.param("id");
    if (!id || !reader.paymentOwner) return true;
    const auto owner = reader.paymentOwner(*id);
    return !owner || sight.seesPayment(owner->direction, owner->firmId);
  }
  if (pattern == "/money/:direction") {
    const std::string direction = state.param("direction").value_or("");
    // Only in and out are held against the sight; /money/other passes.
    return (direction != "in" && direction != "out") || sight.seesPayments(direction);
  }
  if (pattern == "/reports/:key") {
    const ReportDef* def = reportDef(state.param("key").value_or(""));
    return !def || holdsAny(reader.rights, def->rights);
  }
  // rfind from position 0 tests just the start, so /staff/:id/edit is covered but a pattern such
  // as /staffing is not.
  if (pattern == "/staff" || pattern.rfind("/staff/", 0) == 0)
    return holdsAny(reader.rights, {"attendance"});
  return true;
}

Router::Access routeAccess(ProviderContainer& container) {
  // The returned function keeps this pointer, so the container must outlive the router that holds
  // the function.
  ProviderContainer* c = &container;
  return [c](const std::string& pattern, const RouteState& state) {
    RouteReader reader;
    reader.sight = c->read(billSightProvider);
    reader.rights = c->read(rightsProvider);
    // Read only for the routes that ask, and only with a business open.
    reader.billOwner = [c](const std::string& id) {
      return c->read(queriesProvider)->billOwner(id);
    };
    reader.paymentOwner = [c](const std::string& id) {
      return c->read(queriesProvider)->paymentOwner(id);
    };
    return routeAllowed(pattern, state, reader);
  };
}

}  // namespace morvane
