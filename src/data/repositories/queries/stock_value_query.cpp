// Each reading builds its own report object, so nothing is kept between readings.
#include "data/repositories/queries/stock_value_query.h"

#include "core/money/int_math.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

// The reading runs after this call has returned, so day and place are captured as copies. The
// database is captured as a pointer and must outlive the query.
LiveQuery<std::int64_t> stockValueQuery(AppDatabase& db, const std::string& day,
                                        const std::optional<std::string>& place) {
  AppDatabase* database = &db;
  return LiveQuery<std::int64_t>(
      db,
      {"invoices", "invoice_lines", "business", "items", "tax_rates", "stock_movements", "batches"},
      [database, day, place] {
        std::int64_t total = 0;
        // An item without a value adds 0, so the total leaves it out instead of failing.
        for (const auto& row : ReportQueries(*database, place).stock(day))
          total = IntMath::add(total, row.valuePaise().value_or(0));
        return total;
      });
}

}  // namespace morvane
