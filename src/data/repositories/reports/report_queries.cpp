// The frame of the report object: the scoping rewrite and the binding rule shared by
// every report statement.
#include "data/repositories/reports/report_queries.h"

#include <variant>

#include "data/repositories/queries/place_scope.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"

namespace morvane {
namespace {

// Meant for values that checked() refuses: an integer or text passed here would also come out as
// "blob". A real is written with six decimals, so 2.5 reads "2.500000".
std::string textForm(const SqlValue& value) {
  if (isNull(value)) return "null";
  if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
  return "blob";
}

}  // namespace

std::string ReportQueries::scoped(std::string_view sql) const { return scopedTo(sql, scope_); }

std::string ReportQueries::checked(std::string_view sql, const SqlArgs& args) const {
  // Scoping comes first, so a scope that is refused is reported ahead of a bad argument.
  std::string statement = scoped(sql);
  for (const auto& arg : args) {
    if (!std::holds_alternative<std::int64_t>(arg) && !std::holds_alternative<std::string>(arg)) {
      throw QueryArgumentError("Unsupported report argument " + textForm(arg));
    }
  }
  return statement;
}

std::vector<ResultRow> ReportQueries::rows(std::string_view sql, const SqlArgs& args) const {
  // The arguments are bound as given, so the scoping rewrite must leave the number and order of
  // the "?" unchanged.
  return db_->query(checked(sql, args), args);
}

bool ReportQueries::anyRow(const std::string& sql, const SqlArgs& args) const {
  // The statement becomes a subquery, so it must be a single SELECT without a closing semicolon.
  return !rows("SELECT 1 AS found FROM (" + sql + ") LIMIT 1", args).empty();
}

void ReportQueries::eachRow(std::string_view sql, const SqlArgs& args,
                            const std::function<void(const RowCursor&)>& onRow) const {
  db_->forEachRow(checked(sql, args), args, onRow);
}

std::int64_t ReportQueries::intOf(const ResultRow& row, std::string_view column) {
  return sql::intOf(row, column);
}

}  // namespace morvane
