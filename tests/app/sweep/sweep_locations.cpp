/*
 * Builds the list of pages the sweep opens by joining the route table to ids read from the open
 * database. One record of each kind is looked up first, and those ids are turned into ready
 * locations keyed by route pattern. A walk over the route table then emits a fixed route as it
 * stands and swaps a route with a parameter for its prepared locations. A parameter route with
 * nothing prepared is reported as a test failure, so the code has to run inside a GoogleTest test.
 */
#include "app/sweep/sweep_locations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/router/route_table.h"
#include "app/startup/business_providers.h"
#include "features/reports/report_defs.h"
#include "features/reports/reports_hub_model.h"

namespace morvane {
namespace {

// The first value of a one-column query, or empty.
std::string firstOf(AppDatabase& db, const std::string& sql) {
  const auto rows = db.query(sql);
  // No row and a value that is not text both come back as an empty string, so callers have one
  // case to test for.
  if (rows.empty() || rows.front().empty()) return {};
  const SqlValue& value = rows.front().begin()->second;
  return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string();
}

// The keys of the report page (/reports/:key) the hub's groups hold. A group also lists
// pages of their own (the money places, who did what, the export), visited at their own
// routes.
std::vector<std::string> reportKeys(bool every) {
  std::vector<std::string> keys;
  const auto isReport = [](const std::string& key) {
    const auto& defs = reportDefs();
    return std::any_of(defs.begin(), defs.end(), [&](const ReportDef& d) { return d.key == key; });
  };
  for (const auto& group : reportGroups()) {
    for (const auto& key : group.reportKeys) {
      // Skipped before the break below is reached, so a page of its own never uses up its group's
      // turn: a group holding such a page, then reports A and B, still gives A when every is
      // false.
      if (!isReport(key)) continue;
      keys.push_back(key);
      if (!every) break;
    }
  }
  return keys;
}

}  // namespace

std::vector<SweepLocation> sweepLocations(ProviderContainer& container, bool every) {
  AppDatabase& db = *container.read(databaseProvider);
  const std::string bill =
      firstOf(db,
              "SELECT id FROM invoices WHERE type = 'sale' AND cancelled_at IS NULL "
              "AND party_id IS NOT NULL ORDER BY invoice_date DESC, id LIMIT 1");
  // Same filter and order as the bill query, id as tie-breaker included, so this is the party of
  // that very bill and its page has at least one sale to show.
  const std::string party =
      firstOf(db,
              "SELECT party_id FROM invoices WHERE type = 'sale' AND cancelled_at IS NULL "
              "AND party_id IS NOT NULL ORDER BY invoice_date DESC, id LIMIT 1");
  const std::string item = firstOf(db, "SELECT id FROM items ORDER BY name, id LIMIT 1");
  const std::string staff = firstOf(db, "SELECT id FROM staff ORDER BY name, id LIMIT 1");
  const std::string payment = firstOf(db, "SELECT id FROM payments ORDER BY id LIMIT 1");
  std::string priceList = firstOf(db, "SELECT id FROM price_lists ORDER BY id LIMIT 1");
  std::string repeat = firstOf(db, "SELECT id FROM repeat_bills ORDER BY id LIMIT 1");
  // The sample holds no price list and no repeat bill: their pages are visited with an
  // id that is not there (one removed on another counter), which they must show calmly.
  if (priceList.empty()) priceList = "gone";
  // The fallback must come before the map is built, where it gives "/repeat-bills/gone/edit"; an
  // id left empty would count as a missing location.
  if (repeat.empty()) repeat = "gone";

  const std::vector<std::string> documentTypes =
      every ? std::vector<std::string>{"sale",           "credit_note",
                                       "debit_note",     "delivery_challan",
                                       "proforma",       "purchase",
                                       "purchase_order", "quotation",
                                       "sale_order",     "cancelled"}
            : std::vector<std::string>{"sale", "purchase", "quotation"};
  std::vector<std::string> reports;
  for (const auto& key : reportKeys(every)) reports.push_back("/reports/" + key);
  std::vector<std::string> documents;
  for (const auto& type : documentTypes) documents.push_back("/documents/" + type);
  // An empty id leaves the route out, which the test then reports.
  auto with = [](const std::string& id, const std::string& uri) {
    return id.empty() ? std::vector<std::string>{} : std::vector<std::string>{uri};
  };
  // The keys must match the route table's patterns character for character, parameter names
  // included, since they are looked up by the whole pattern.
  const std::map<std::string, std::vector<std::string>> filled = {
      {"/price-lists/:id", with(priceList, "/price-lists/" + priceList)},
      {"/documents/:type", documents},
      {"/bill/:id", with(bill, "/bill/" + bill)},
      {"/bill/:id/edit", with(bill, "/bill/" + bill + "/edit")},
      {"/party/:id", with(party, "/party/" + party)},
      {"/party/:id/edit", with(party, "/party/" + party + "/edit")},
      {"/item/:id", with(item, "/item/" + item)},
      {"/item/:id/edit", with(item, "/item/" + item + "/edit")},
      {"/import/:kind", {"/import/parties", "/import/products"}},
      {"/reports/:key", reports},
      {"/staff/:id", with(staff, "/staff/" + staff)},
      {"/staff/:id/edit", with(staff, "/staff/" + staff + "/edit")},
      {"/payment/:id", with(payment, "/payment/" + payment)},
      {"/money/:direction", {"/money/in", "/money/out"}},
      {"/repeat-bills/:id/edit", with(repeat, "/repeat-bills/" + repeat + "/edit")},
      {"/return/:billId", with(bill, "/return/" + bill)},
  };

  std::vector<SweepLocation> locations;
  // Walking the route table rather than the map keeps the table's order, as the map sorts by
  // pattern.
  for (const auto& route : appRoutes()) {
    // Tested before the lookup, so a frameless route with a parameter needs no entry in the map.
    if (route.frame == RouteFrame::none) continue;
    const bool overHome = route.frame == RouteFrame::desktop;
    if (route.pattern.find(':') == std::string::npos) {
      locations.push_back({route.pattern, route.pattern, overHome});
      continue;
    }
    const auto found = filled.find(route.pattern);
    if (found == filled.end() || found->second.empty()) {
      // ADD_FAILURE does not stop the test, so one run names every route that lacks a location.
      ADD_FAILURE() << route.pattern << ": the sweep has no location for this route";
      continue;
    }
    // One route can give several locations that share its pattern: "/money/:direction" gives
    // "/money/in" and "/money/out".
    for (const auto& uri : found->second) locations.push_back({route.pattern, uri, overHome});
  }
  return locations;
}

}  // namespace morvane
