// The statement runner of the register reports: ReportQueries::rows, refusing first a
// godown scope for a statement that reads journal lines, payments or expenses. Those
// tables carry no godown, so narrowing them to one cannot work. Also the strict reading
// of the business dates the registers are given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/reports/report_queries.h"

namespace morvane::registers {

// Throws QueryArgumentError when the scope names a godown and the statement reads
// ledger_entries, payments or expenses; otherwise ReportQueries::rows.
std::vector<ResultRow> rows(const ReportQueries& reports, std::string_view sql,
                            const SqlArgs& args = {});

// rows() without holding them: each row goes to `onRow` as the statement steps.
void eachRow(const ReportQueries& reports, std::string_view sql, const SqlArgs& args,
             const std::function<void(const RowCursor&)>& onRow);

// Days since 1970-01-01 of a year-month-day text; throws ReportDateError otherwise.
std::int64_t dayNumber(const std::string& text);

}  // namespace morvane::registers
