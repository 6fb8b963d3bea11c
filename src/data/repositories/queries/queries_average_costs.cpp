// The live unit costs of the products, as the bill and product screens show margins: the
// next FIFO cost over every movement, else the average purchase cost, else the typed
// purchase price. Each delivery builds its own report object, so nothing is kept between
// deliveries.
#include "data/repositories/queries/queries.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

LiveQuery<std::map<std::string, std::int64_t>> Queries::averageCosts() const {
  AppDatabase* db = db_;
  return LiveQuery<std::map<std::string, std::int64_t>>(
      *db_, {"invoices", "invoice_lines", "business", "items", "tax_rates", "stock_movements"},
      [db] {
        const std::string always = "9999-12-31";
        const ReportQueries reports(*db);
        const auto book = reports.fifoBook(always);
        std::map<std::string, std::int64_t> costs = reports.typedCost();
        for (const auto& [item, cost] : reports.averageCost(always)) costs[item] = cost;
        for (const auto& [item, figures] : costing::itemFigures(*book)) {
          if (figures.nextUnitCost) costs[item] = *figures.nextUnitCost;
        }
        return costs;
      });
}

}  // namespace morvane
