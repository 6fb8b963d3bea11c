// The GST report's own workbook: the GSTR-3B summary of how the tax is paid, the problems
// to fix before filing and the GSTR-1 tables, one sheet each, in fixed English.
#pragma once

#include "features/reports/report_defs.h"

namespace morvane {

// Nine sheet choices, the summary locked; one GST query per build.
ExcelExport gstExcel();

}  // namespace morvane
