// The item-wise sales lines, worked out once for the report and for its workbook: one row
// per product (or typed line name) with what was sold and, when asked for, bought.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/reports/report_defs.h"

namespace morvane {

struct ItemSalesRow {
  std::string name;
  std::string unit;                 // the unit the quantities are shown in
  std::int64_t factorMilli = 1000;  // the size of unit in the item's own unit
  ItemTotal sales;
  ItemTotal purchases;

  // A quantity in thousandths of the item's own unit, in thousandths of the row's unit.
  std::int64_t inBase(std::int64_t qtyMilli) const;
};

// The rows in display order under the params' ticks ("gst", "purchases", "unsold"), sort,
// period, category, brand and sale filter.
std::vector<ItemSalesRow> itemSalesRows(const ReportQueries& queries, const ReportParams& params);

// round(amount × 1000 / quantity in thousandths), half away from zero; 0 for no quantity.
std::int64_t averageRate(std::int64_t amountPaise, std::int64_t qtyMilli);

// The report's own workbook: one "Item Summary" sheet.
ExcelExport itemSalesExcel();

ReportDoc buildItemSalesReport(const ReportQueries& q, const ReportParams& p,
                               const AppLocalizations& t);

}  // namespace morvane
