// The builders of what the shop earned: profit and loss of a period, the profit of each
// sale bill, and the year-end summary that puts the profit, position, stock and ageing
// reports together by their summary keys.
#pragma once

#include <cstddef>

#include "features/reports/report_defs.h"

namespace morvane {

ReportDoc buildProfitReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t);
// Lowest profit first, bills without a known cost last; equal bills keep the query's order.
// A download, and a screen that keeps the run's queries, keep each bill's figures and read
// the bills' texts as the file is written or the screen shows them, 1000 bills at a time;
// otherwise the list is held, read at once.
ReportDoc buildBillProfitReport(const ReportQueries& q, const ReportParams& p,
                                const AppLocalizations& t);
// The same with the bills' texts read pageBills at a time.
ReportDoc billProfitReport(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
                           std::size_t pageBills);
// Runs the profit, position, stock and ageing builders over the same queries, so that they
// share one first-in-first-out cost cache.
ReportDoc buildYearEndReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t);

}  // namespace morvane
