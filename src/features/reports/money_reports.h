// The builders of the money and party reports: the day book of cash and bank, who owes
// and is owed by age, one party's history over a period and the business position on a
// day. Each reads through the report queries of its run and only lays out their figures.
#pragma once

#include <cstddef>
#include <string>

#include "features/reports/report_defs.h"

namespace morvane {

// "Sale", "Supplier bill", "Customer return" or "Return to supplier" for a bill's type;
// any type that is none of the others reads as a sale.
std::string billTypeLabel(const AppLocalizations& t, const std::string& type);

// A download's tables are read as the file is written, and a screen's that keeps the run's
// queries as it shows them, about 1000 rows at a time (runs of whole days); other tables are
// read at once.
ReportDoc buildDayBookReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t);
// The same with runs of whole days of at least pageRows rows.
ReportDoc dayBookReport(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
                        std::size_t pageRows);
// The summary lines keep their order: You'll get, You'll give, Overdue. The year-end
// summary takes the second one by its place.
ReportDoc buildAgeingReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t);
// Without a party it asks nothing and gives the one note that asks for one.
ReportDoc buildPartyHistoryReport(const ReportQueries& q, const ReportParams& p,
                                  const AppLocalizations& t);
ReportDoc buildPositionReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t);

}  // namespace morvane
