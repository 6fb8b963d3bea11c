// The builders of the goods reports: stock in hand, expiring batches, serial numbers in
// stock, containers with customers, pending orders, the schedule register and sales by
// brand. Each reads through the report queries of its run and lays out their rows.
#pragma once

#include <cstdint>
#include <optional>

#include "features/reports/report_defs.h"

namespace morvane {

// What to buy of a running-low product with stock S and level L (thousandths): 2L - S with
// a level, else -S below zero and one unit at zero; rounded up to whole units, 0 when
// nothing is needed.
std::int64_t stockToBuy(std::int64_t stockMilli, std::optional<std::int64_t> levelMilli);

// Reservations cover the whole business whatever the report's firm.
ReportDoc buildStockReport(const ReportQueries& q, const ReportParams& p,
                           const AppLocalizations& t);
ReportDoc buildExpiringReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t);
ReportDoc buildSerialsReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t);
// The whole business, whatever the period or firm.
ReportDoc buildContainersReport(const ReportQueries& q, const ReportParams& p,
                                const AppLocalizations& t);
ReportDoc buildPendingOrdersReport(const ReportQueries& q, const ReportParams& p,
                                   const AppLocalizations& t);
// Throws when a bill's prescription is not JSON.
ReportDoc buildScheduleRegisterReport(const ReportQueries& q, const ReportParams& p,
                                      const AppLocalizations& t);
ReportDoc buildBrandsReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t);

}  // namespace morvane
