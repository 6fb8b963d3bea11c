// Sums one side's bills into its period summary (SalesReport) as a statement reads them, so
// that the summary can be read beside the register in the same pass: the bill and cancelled
// figures, the returns' figures and the totals by day, party, person and counter, each list
// grouped in memory by the key SQL would group it by and ordered as ORDER BY would. The
// totals by product come from one pass over the final bills' lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/local/row_cursor.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

class SalesSumming {
 public:
  SalesSumming();
  ~SalesSumming();
  SalesSumming(const SalesSumming&) = delete;
  SalesSumming& operator=(const SalesSumming&) = delete;

  // The columns addBill and addReturn read, over a bill `i`, its party `p` (left joined) and
  // its series `s` (left joined).
  static std::string columns();
  // The conditions on `i` of the bills of `type` ("sale", "purchase", or their return type
  // with `returns`) in the period under the filter, of any status.
  static SqlPart billsOf(const DateRange& range, const SaleFilter& filter, const std::string& type,
                         bool returns);
  static std::string returnType(const std::string& type);
  // The totals by product of the final bills that `bills` (of billsOf) picks.
  static std::vector<Total> products(const ReportQueries& reports, const SqlPart& bills);

  // A bill of the side, of any status, its columns() from column `at` on.
  void addBill(const RowCursor& row, int at);
  // A return of the side, of any status, likewise.
  void addReturn(const RowCursor& row, int at);
  SalesReport finish(std::vector<Total> byProduct) &&;

 private:
  struct Lists;
  SalesReport report_;
  std::unique_ptr<Lists> lists_;
};

}  // namespace morvane
