// A document without a firm belongs to the business's first firm, as in BillSight. A
// firm whose grid has its own rows picks its kinds through a CASE on the firm.
#include "data/repositories/queries/sight_sql.h"

#include <vector>

namespace morvane::sql {
namespace {

// "(?,?,…)" with the values appended to bound; "()" for none, which SQLite reads as an
// empty list that holds nothing.
std::string listOf(const std::vector<std::string>& values, SqlArgs& bound) {
  std::string out = "(";
  for (const auto& v : values) {
    out += out.size() > 1 ? ",?" : "?";
    bound.emplace_back(v);
  }
  return out + ")";
}

std::string column(std::string_view alias, std::string_view name) {
  return std::string(alias) + "." + std::string(name);
}

std::string firmCondition(const BillSight& sight, SqlArgs& bound, std::string_view alias) {
  if (!sight.firmIds()) return {};
  bound.emplace_back(sight.firstFirmId());
  return " AND coalesce(" + column(alias, "firm_id") + ", ?) IN " + listOf(*sight.firmIds(), bound);
}

}  // namespace

std::string billSight(const BillSight& sight, SqlArgs& bound, std::string_view alias) {
  if (sight.everything()) return {};
  std::string sql = firmCondition(sight, bound, alias);
  if (sight.createdBy()) {
    sql += " AND " + column(alias, "created_by") + " = ?";
    bound.emplace_back(*sight.createdBy());
  }
  const std::string type = column(alias, "type");
  if (sight.firmKinds().empty()) {
    if (sight.kinds()) sql += " AND " + type + " IN " + listOf(*sight.kinds(), bound);
    return sql;
  }
  sql += " AND CASE coalesce(" + column(alias, "firm_id") + ", ?)";
  bound.emplace_back(sight.firstFirmId());
  for (const auto& [firm, kinds] : sight.firmKinds()) {
    sql += " WHEN ? THEN " + type + " IN ";
    bound.emplace_back(firm);
    sql += listOf(kinds, bound);
  }
  sql += sight.kinds() ? " ELSE " + type + " IN " + listOf(*sight.kinds(), bound)
                       : std::string(" ELSE 1");
  return sql + " END";
}

std::string paymentSight(const BillSight& sight, SqlArgs& bound, std::string_view alias) {
  if (sight.everything()) return {};
  std::vector<std::string> directions;
  for (const char* direction : {"in", "out"})
    if (sight.seesPayments(direction)) directions.emplace_back(direction);
  std::string sql = firmCondition(sight, bound, alias);
  if (directions.size() < 2)
    sql += " AND " + column(alias, "direction") + " IN " + listOf(directions, bound);
  return sql;
}

}  // namespace morvane::sql
