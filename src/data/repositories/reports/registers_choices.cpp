// What the filters of the sales and purchase reports offer: counters (series grouped by
// the letters that end their prefix), godowns, salesmen, bill makers and payment modes
// found on the side's final bills, narrowed by the report's scope.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/text/text_scanner.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {
namespace {

// The one or two capital letters that end a prefix after a hyphen or make it up, else "A".
std::string counterName(const std::string& prefix) {
  std::size_t letters = 0;
  while (letters < prefix.size() && TextScanner::isUpper(prefix[prefix.size() - 1 - letters]))
    ++letters;
  const bool standsAlone = letters == prefix.size() || prefix[prefix.size() - 1 - letters] == '-';
  if (letters < 1 || letters > 2 || !standsAlone) return "A";
  return prefix.substr(prefix.size() - letters);
}

}  // namespace

SaleFilterChoices ReportQueries::saleFilterChoices(bool purchases) const {
  const std::string w = "i.type IN (" + SaleFilter{}.types(purchases) + ") AND i.status = 'final'";
  SaleFilterChoices out;

  for (const auto& row : registers::rows(*this,
                                         "SELECT DISTINCT s.id, s.prefix FROM invoices i JOIN "
                                         "invoice_series s ON s.id = i.series_id WHERE " +
                                             w)) {
    const std::string name = counterName(sql::textOf(row, "prefix"));
    auto counter = std::find_if(out.counters.begin(), out.counters.end(),
                                [&](const auto& c) { return c.first == name; });
    if (counter == out.counters.end()) {
      out.counters.emplace_back(name, std::vector<std::string>{});
      counter = std::prev(out.counters.end());
    }
    counter->second.push_back(sql::textOf(row, "id"));
  }
  std::stable_sort(out.counters.begin(), out.counters.end(), [](const auto& a, const auto& b) {
    if (a.first == b.first) return false;
    if (a.first == "A") return true;
    if (b.first == "A") return false;
    return a.first < b.first;
  });

  for (const auto& row : registers::rows(
           *this,
           "SELECT coalesce(i.godown_id, '') AS id, max(g.name) AS name FROM invoices i "
           "LEFT JOIN godowns g ON g.id = i.godown_id WHERE " +
               w +
               " GROUP BY coalesce(i.godown_id, '') ORDER BY i.godown_id IS NOT NULL, name, "
               "id")) {
    out.godowns.emplace_back(sql::textOf(row, "id"), sql::optTextOf(row, "name"));
  }

  for (const auto& row : registers::rows(*this,
                                         "SELECT m.id, m.name FROM staff m WHERE m.id IN (SELECT "
                                         "i.salesman_id FROM invoices i WHERE " +
                                             w + ") ORDER BY m.name, m.id")) {
    out.salesmen.emplace_back(sql::textOf(row, "id"), sql::textOf(row, "name"));
  }

  for (const auto& row : registers::rows(
           *this,
           "SELECT i.created_by AS id, max(i.created_by_name) AS name FROM invoices i "
           "WHERE " +
               w + " AND i.created_by IS NOT NULL GROUP BY i.created_by ORDER BY name, id")) {
    out.people.emplace_back(sql::textOf(row, "id"), sql::textOf(row, "name"));
  }

  for (const auto& row : registers::rows(
           *this,
           "SELECT DISTINCT p.mode FROM payments p JOIN payment_allocations a ON a.payment_id = "
           "p.id JOIN invoices i ON i.id = a.invoice_id WHERE p.status = 'active' AND " +
               w +
               " ORDER BY CASE p.mode WHEN 'cash' THEN 0 WHEN 'upi' THEN 1 ELSE 2 END, p.mode")) {
    out.modes.push_back(sql::textOf(row, "mode"));
  }
  return out;
}

}  // namespace morvane
