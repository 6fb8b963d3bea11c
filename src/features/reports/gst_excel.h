// The GST report's own workbook: the GSTR-3B summary of how the tax is paid, the problems
// to fix before filing and the GSTR-1 tables, one sheet each, in fixed English.
#pragma once

#include <cstddef>

#include "features/reports/report_defs.h"

namespace morvane {

// Nine sheet choices, the summary locked. The sheets that grow with the bills are streamed,
// read from the business a page of whole days of about `pageBills` bills at a time.
ExcelExport gstExcel(std::size_t pageBills = 2000);

}  // namespace morvane
