// The day book's journal rows and bills read by a reader of its pages that keeps their
// parties' names from page to page (a download, whose pages are all read inside its run).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/repositories/reports/party_names.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

// ReportQueries::eachDayBookRow and eachDayBookBill, the parties' names found in `names`.
void eachDayBookRow(const ReportQueries& queries, const DateRange& days,
                    const std::optional<std::string>& money,
                    const std::function<void(const DayBookRow&)>& row, PartyNames& names);
void eachDayBookBill(const ReportQueries& queries, const DateRange& days,
                     const std::function<void(const DayBookBill&)>& bill, PartyNames& names);

}  // namespace morvane
