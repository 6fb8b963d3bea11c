// The builders of the reports about people and records: sales by salesman, referrers'
// commission, goods by a custom bill field, bill history, the staff month, expenses and
// loyalty points. Each reads through the report queries of its run and lays out their rows.
#pragma once

#include "features/reports/report_defs.h"

namespace morvane {

ReportDoc buildSalesmenReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t);
ReportDoc buildCommissionReport(const ReportQueries& q, const ReportParams& p,
                                const AppLocalizations& t);
// Without a bill field it asks nothing and lists no value.
ReportDoc buildByFieldReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t);
ReportDoc buildBillHistoryReport(const ReportQueries& q, const ReportParams& p,
                                 const AppLocalizations& t);
// The month of the period's start, as of the run's business day.
ReportDoc buildStaffReport(const ReportQueries& q, const ReportParams& p,
                           const AppLocalizations& t);
ReportDoc buildExpensesReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t);
// The points since the programme's start, whatever the period; every party, removed ones
// included, for the names.
ReportDoc buildLoyaltyReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t);

}  // namespace morvane
