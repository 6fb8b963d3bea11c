// The scope conditions and the firm rewrite of report and home-page statements. The
// rewrite replaces each "FROM t" / "JOIN t" of the five scoped tables by a subquery over
// that table with the condition inside, keeping the alias, so the caller's own "?"
// parameters keep their positions.
#include "data/repositories/queries/place_scope.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"

namespace morvane {

namespace {

std::string column(std::string_view alias, std::string_view name) {
  if (alias.empty()) return std::string(name);
  return std::string(alias) + "." + std::string(name);
}

// Only digits, a to f and hyphens pass, so an accepted value holds no quote that could end the SQL
// literal scopedTo builds around it. Upper-case letters are refused.
bool isFirmId(const std::string& value) {
  return value.size() == 36 && std::all_of(value.begin(), value.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
         });
}

// Tells an alias from the next clause when scopedTo has captured the word after a table. That word
// arrives with its leading space, hence the trim, and may be in either case. A word missing from
// the list counts as an alias.
bool isKeyword(const std::string& word) {
  std::string upper = sql::trimmed(word);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  static const char* const kKeywords[] = {"WHERE", "GROUP", "ORDER", "LEFT", "JOIN",
                                          "INNER", "ON",    "LIMIT", "UNION"};
  return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                     [&](const char* k) { return upper == k; });
}

}  // namespace

PlaceCondition placeSql(std::string_view scope, std::string_view alias) {
  if (scope.empty()) return {column(alias, "godown_id") + " IS NULL", std::nullopt};
  if (scope.starts_with("firm1:")) {
    // The brackets keep the OR together when a caller joins the condition to others with AND. Both
    // columns share one "?", so one value is bound.
    return {"(" + column(alias, "firm_id") + " = ? OR " + column(alias, "firm_id") + " IS NULL)",
            std::string(scope.substr(6))};
  }
  if (scope.starts_with("firm:")) {
    return {column(alias, "firm_id") + " = ?", std::string(scope.substr(5))};
  }
  return {column(alias, "godown_id") + " = ?", std::string(scope)};
}

std::string scopedTo(std::string_view sql, const std::optional<std::string>& scope) {
  if (!scope) return std::string(sql);
  const PlaceCondition place = placeSql(*scope);
  // A scope that is present but empty has no value and throws here, while an absent scope has
  // already returned the statement unchanged.
  if (!place.value || !isFirmId(*place.value)) {
    throw QueryArgumentError("Not a firm: " + *scope);
  }
  std::string condition;
  for (const char c : place.condition) {
    if (c == '?') {
      condition += "'" + *place.value + "'";
    } else {
      condition += c;
    }
  }

  static const std::regex kTable(
      R"(\b(FROM|JOIN)\s+(invoices|ledger_entries|stock_movements|payments|expenses)\b(\s+\w+)?)");
  // The match iterators point into this copy, so it must live until the tail is appended.
  const std::string text(sql);
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), kTable), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(last, m[0].first);
    const std::string keyword = m[1].str();
    const std::string table = m[2].str();
    const std::string third = m[3].matched ? m[3].str() : std::string();
    // In SQLite "*" leaves out rowid, so it is selected by name for outer statements that use it.
    out += keyword + " (SELECT rowid, * FROM " + table + " WHERE " + condition + ") ";
    // "FROM payments p" keeps p as the subquery's alias. In "FROM payments WHERE" the table name
    // becomes the alias, so "payments.x" still resolves, and WHERE is put back after it.
    if (!third.empty() && !isKeyword(third)) {
      out += sql::trimmed(third);
    } else {
      out += table + third;
    }
    last = m[0].second;
  }
  out.append(last, text.cend());
  return out;
}

}  // namespace morvane
