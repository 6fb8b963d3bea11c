// The workbook exports of the sales and purchases reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "features/reports/report_defs.h"

namespace morvane {

// Their sheets are streamed, read from the business `pageBills` bills at a time as they are
// written.
ExcelExport salesExcel(std::size_t pageBills = 2000);
ExcelExport purchasesExcel(std::size_t pageBills = 2000);

// "Made on 05/03/2025 at 4:07 pm" in this computer's local time.
std::string madeOnLine(std::int64_t nowMs);
// A line's discount over its gross (quantity × price), in basis points, half away from zero.
std::int64_t discountBasisPoints(const SaleTransactionLine& line);

}  // namespace morvane
