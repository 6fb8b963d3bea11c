// Runs register statements through the report object, refusing a godown scope where
// the statement reads a table that has no godown column.
#include "data/repositories/reports/registers_rows.h"

#include <regex>
#include <string>

#include "core/time/civil.h"
#include "data/repositories/queries/query_errors.h"

namespace morvane::registers {
namespace {

// Both runners, rows and eachRow, hand a statement to the report object only once its text has
// been checked against the report's scope, while dayNumber stands apart and turns a strict date
// text into a day count.
bool namesGodown(const std::optional<std::string>& scope) {
  if (!scope || scope->empty()) return false;  // none, or the main shop (refused by the rewrite)
  return scope->rfind("firm:", 0) != 0 && scope->rfind("firm1:", 0) != 0;
}

bool readsUngodownedTable(std::string_view sql) {
  // The match is case-sensitive and covers subqueries, so a JOIN payments inside a column list
  // counts, while payment_allocations does not.
  static const std::regex pattern(R"(\b(FROM|JOIN)\s+(ledger_entries|payments|expenses)\b)");
  return std::regex_search(sql.begin(), sql.end(), pattern);
}

void refuseGodownWhereUnknown(const ReportQueries& reports, std::string_view sql) {
  if (namesGodown(reports.scope()) && readsUngodownedTable(sql)) {
    // The scope holds text here, since namesGodown is false for an absent or empty one.
    throw QueryArgumentError("Not available for a godown: " + *reports.scope());
  }
}

}  // namespace

std::int64_t dayNumber(const std::string& text) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
      if (text[k] < '0' || text[k] > '9') throw ReportDateError("Invalid date format: " + text);
      value = value * 10 + (text[k] - '0');
    }
    return value;
  };
  // Checked before digits runs, which indexes the text without testing its length.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    throw ReportDateError("Invalid date format: " + text);
  }
  const int year = digits(0, 4);
  const int month = digits(5, 2);
  const int day = digits(8, 2);
  // The month is tested first, so daysInMonth only gets 1 to 12; 2023-02-29 fails on its day.
  if (month < 1 || month > 12 || day < 1 || day > civil::daysInMonth(year, month)) {
    throw ReportDateError("Invalid date format: " + text);
  }
  return civil::daysFromCivil(year, month, day);
}

std::vector<ResultRow> rows(const ReportQueries& reports, std::string_view sql,
                            const SqlArgs& args) {
  refuseGodownWhereUnknown(reports, sql);
  return reports.rows(sql, args);
}

void eachRow(const ReportQueries& reports, std::string_view sql, const SqlArgs& args,
             const std::function<void(const RowCursor&)>& onRow) {
  // Throws before the statement starts, so onRow never sees part of a refused result.
  refuseGodownWhereUnknown(reports, sql);
  reports.eachRow(sql, args, onRow);
}

}  // namespace morvane::registers
