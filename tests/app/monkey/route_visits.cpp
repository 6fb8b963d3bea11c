/*
 * Turns the route table into concrete locations to open. Routes without a frame are skipped,
 * patterns without a parameter pass through unchanged, and the others give one location per value
 * found for their parameter, taken from fixed lists, the report definitions or a row of the open
 * database. The result keeps the order of the table.
 */
#include "app/monkey/route_visits.h"

#include <map>
#include <optional>

#include "data/local/app_database.h"
#include "features/reports/report_defs.h"

namespace morvane {
namespace {

// Reads the first column of the first row; no rows, or a value that isn't text, gives nullopt,
// which the caller turns into an empty list.
std::optional<std::string> firstId(AppDatabase& database, const std::string& sql) {
  const auto rows = database.query(sql);
  if (rows.empty() || rows.front().empty()) return std::nullopt;
  const auto& value = rows.front().begin()->second;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

// The values a parameter of a pattern takes; empty when the business has none.
std::vector<std::string> valuesFor(const std::string& pattern, const std::string& name,
                                   AppDatabase& database) {
  const auto one = [&](const std::string& sql) {
    const auto id = firstId(database, sql);
    return id ? std::vector<std::string>{*id} : std::vector<std::string>{};
  };
  if (name == "key") {
    std::vector<std::string> keys;
    for (const auto& def : reportDefs()) keys.push_back(def.key);
    return keys;
  }
  if (name == "type") return {"sale", "credit_note", "quotation", "purchase", "sale_order"};
  if (name == "kind") return {"parties", "items"};
  if (name == "direction") return {"in", "out"};
  // Names are tried before path prefixes, so a billId under /bill/ gets a sale, not whichever
  // invoice comes first.
  if (name == "billId") return one("SELECT id FROM invoices WHERE type = 'sale' LIMIT 1");
  if (pattern.rfind("/bill/", 0) == 0) return one("SELECT id FROM invoices LIMIT 1");
  if (pattern.rfind("/party/", 0) == 0) return one("SELECT id FROM parties LIMIT 1");
  if (pattern.rfind("/item/", 0) == 0) return one("SELECT id FROM items LIMIT 1");
  if (pattern.rfind("/staff/", 0) == 0) return one("SELECT id FROM staff LIMIT 1");
  if (pattern.rfind("/payment/", 0) == 0) return one("SELECT id FROM payments LIMIT 1");
  if (pattern.rfind("/price-lists/", 0) == 0) return one("SELECT id FROM price_lists LIMIT 1");
  if (pattern.rfind("/repeat-bills/", 0) == 0) return one("SELECT id FROM repeat_bills LIMIT 1");
  return {};
}

}  // namespace

std::vector<std::string> routeVisits(const std::vector<Route>& routes, AppDatabase& database) {
  std::vector<std::string> visits;
  for (const auto& route : routes) {
    if (route.frame == RouteFrame::none) continue;
    const std::string& pattern = route.pattern;
    const auto colon = pattern.find(':');
    if (colon == std::string::npos) {
      visits.push_back(pattern);
      continue;
    }
    const auto end = pattern.find('/', colon);
    // For /bill/:id/edit colon is 6 and end is 9, so the name is id; with no later slash end is
    // npos and substr stops at the end of the string.
    const std::string name = pattern.substr(colon + 1, end - colon - 1);
    for (const auto& value : valuesFor(pattern, name, database)) {
      std::string location = pattern;
      location.replace(colon, name.size() + 1, value);
      // Only the first parameter is filled, so a location still holding a colon is dropped.
      if (location.find(':') == std::string::npos) visits.push_back(location);
    }
  }
  return visits;
}

}  // namespace morvane
