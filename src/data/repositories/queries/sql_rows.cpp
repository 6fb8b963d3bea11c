// Row readers and shared SQL pieces of the screens' queries.
#include "data/repositories/queries/sql_rows.h"

#include <variant>

#include "data/local/database_errors.h"

namespace morvane::sql {

namespace {
// Null means the column is not in the row at all. A column holding SQL null is found, and the
// readers below turn it into none because no type they test for matches.
const SqlValue* find(const ResultRow& row, std::string_view column) {
  const auto it = row.find(column);
  return it == row.end() ? nullptr : &it->second;
}
}  // namespace

std::optional<std::int64_t> optIntOf(const ResultRow& row, std::string_view column) {
  const SqlValue* v = find(row, column);
  if (v == nullptr) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
  // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (const auto* d = std::get_if<double>(v)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(v)) {
    // stoll throws on text that does not start with a number and on one too large for 64 bits;
    // both count as none here.
    try {
      return std::stoll(*s);
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::int64_t intOf(const ResultRow& row, std::string_view column) {
  return optIntOf(row, column).value_or(0);
}

// Whole numbers are turned into text, but a real number gives none, so requiredTextOf throws on
// such a column even though it holds a value.
std::optional<std::string> optTextOf(const ResultRow& row, std::string_view column) {
  const SqlValue* v = find(row, column);
  if (v == nullptr) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(v)) return std::to_string(*i);
  return std::nullopt;
}

std::string textOf(const ResultRow& row, std::string_view column) {
  return optTextOf(row, column).value_or(std::string());
}

std::int64_t requiredIntOf(const ResultRow& row, std::string_view column) {
  const auto value = optIntOf(row, column);
  if (!value) throw RowReadError("Missing value in column " + std::string(column));
  return *value;
}

std::string requiredTextOf(const ResultRow& row, std::string_view column) {
  auto value = optTextOf(row, column);
  if (!value) throw RowReadError("Missing value in column " + std::string(column));
  return std::move(*value);
}

std::int64_t requiredIntOf(const RowCursor& row, int column, std::string_view label) {
  const auto value = row.optInteger(column);
  if (!value) throw RowReadError("Missing value in column " + std::string(label));
  return *value;
}

std::string requiredTextOf(const RowCursor& row, int column, std::string_view label) {
  const auto value = row.optText(column);
  if (!value) throw RowReadError("Missing value in column " + std::string(label));
  return std::string(*value);
}

// For "  ab " first is 2 and last is 3, so 2 characters are kept. Text of white space alone ends
// at the npos test, which also guarantees that the second search finds something.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return std::string(text.substr(first, last - first + 1));
}

// "5%" becomes "%5\%%": the typed sign is escaped and the outer two stay wildcards. SQLite's LIKE
// has no escape character by default, so without kLikeEscape the backslash would be matched
// literally.
std::string containsPattern(std::string_view text) {
  std::string out = "%";
  for (const char c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  out += '%';
  return out;
}

// Prefix A with number 7 gives A-0007, and 12345 stays whole as A-12345. If the series was
// left-joined and not found, the null prefix makes the whole number null.
std::string billNumber(std::string_view invoiceAlias, std::string_view seriesAlias) {
  return std::string(seriesAlias) + ".prefix || '-' || printf('%04d', " +
         std::string(invoiceAlias) + ".number)";
}

// The two-argument min is null when either side is, so the coalesce to 0 is what lets an unpaid
// bill read as 0. With a total of 100000, TDS of 2000 and 99000 allocated, the result is 98000.
std::string paidPart(std::string_view invoiceAlias) {
  const std::string i(invoiceAlias);
  return "min((" + i + ".total_paise - " + i + ".tds_paise + " + i +
         ".tcs_paise), coalesce((SELECT sum(a.amount_paise) FROM payment_allocations a\n"
         "JOIN payments p ON p.id = a.payment_id AND p.status = 'active' WHERE a.invoice_id = " +
         i + ".id), 0))";
}

// Grouping by source document leaves at most one row per bill, so the join does not multiply the
// outer rows. Both types and condition go into the SQL as they stand and must be the program's own
// words. A ? in condition takes its value at the place of the join, ahead of those of a later
// WHERE.
std::string madeFromJoin(std::string_view alias, std::string_view invoiceAlias,
                         std::string_view types, std::string_view condition) {
  const std::string a(alias);
  return " LEFT JOIN (SELECT r.source_document_id AS sid, "
         "sum(r.total_paise - r.tds_paise + r.tcs_paise) AS t FROM "
         "invoices r WHERE r.source_document_id IS NOT NULL AND r.type IN (" +
         std::string(types) + ") AND r.status = 'final'" + std::string(condition) +
         " GROUP BY r.source_document_id) " + a + " ON " + a +
         ".sid = " + std::string(invoiceAlias) + ".id ";
}

std::string issuedPartyName(std::string_view invoiceAlias, std::string_view partyAlias) {
  return "coalesce(" + std::string(invoiceAlias) + ".issued_party_name, " +
         std::string(partyAlias) + ".name)";
}

// Only null falls back to the party. A stored empty text is kept, so a GSTIN the party gained
// later does not change a bill issued without one.
std::string issuedPartyGstin(std::string_view invoiceAlias, std::string_view partyAlias) {
  return "coalesce(" + std::string(invoiceAlias) + ".issued_party_gstin, " +
         std::string(partyAlias) + ".gstin)";
}

// The text has no brackets around its AND chain, so a caller that negates it or joins it with OR
// must add them. The supplier's bill date decides the deadline, or the entry date where there is
// none.
std::string givesInputCredit(std::string_view invoiceAlias, std::string_view partyAlias) {
  const std::string gstin = issuedPartyGstin(invoiceAlias, partyAlias);
  const std::string i(invoiceAlias);
  return i + ".tax_in_cost = 0 AND " + gstin + " IS NOT NULL AND trim(" + gstin +
         ") <> '' AND NOT " +
         pastGstDeadline("coalesce(" + i + ".supplier_bill_date, " + i + ".invoice_date)",
                         i + ".invoice_date");
}

// The month test adds 1 to the year from April on: supply dates 2023-05-10 and 2024-02-10 both
// give 2024-11-30. An entry on that day is still in time, one on 2024-12-01 is past. Dates compare
// as text, which needs the year-month-day form; a supply date not 10 characters long is not past.
std::string pastGstDeadline(std::string_view supplyDate, std::string_view madeOn) {
  const std::string d(supplyDate);
  return "(length(" + d + ") = 10 AND " + std::string(madeOn) +
         " > printf('%04d-11-30', CAST(substr(" + d + ", 1, 4) AS INTEGER) + (substr(" + d +
         ", 6, 2) >= '04')))";
}

// Adding 500 before the whole-number division rounds to the nearest thousandth: 333 * 1500 is
// 499500, which gives 500 instead of 499.
std::string baseQty(std::string_view lineAlias) {
  const std::string l(lineAlias);
  return "(" + l + ".qty_milli * " + l + ".unit_size_milli + 500) / 1000";
}

// A key that is not there gives null, as a subquery without rows does.
std::string jsonMember(std::string_view json, std::string_view keyParameter) {
  return "(SELECT f.value FROM json_each(" + std::string(json) +
         ") f WHERE f.key = " + std::string(keyParameter) + " LIMIT 1)";
}

}  // namespace morvane::sql
