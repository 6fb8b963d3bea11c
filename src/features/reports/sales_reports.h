// The builders of the sales-side reports: the counter closing, the sales and purchase
// registers with their summaries, and the words and comparison period they use.
#pragma once

#include <string>

#include "features/reports/report_defs.h"

namespace morvane {

// The period a range is compared with: whole months move back by their number of months
// (a month's last day stays a last day); any other range by its number of days.
DateRange previousRange(const DateRange& range);
// "05/04/2025" for one day, else "05/04/2025 to 30/04/2025".
std::string periodWords(const AppLocalizations& t, const DateRange& range);

ReportDoc buildCounterReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t);
ReportDoc buildSalesReport(const ReportQueries& q, const ReportParams& p,
                           const AppLocalizations& t);
ReportDoc buildPurchasesReport(const ReportQueries& q, const ReportParams& p,
                               const AppLocalizations& t);

}  // namespace morvane
