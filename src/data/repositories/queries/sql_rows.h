// Reading computed columns of a result row by name, and the SQL pieces that every query
// of the screens shares (bill number, paid part, base quantity, search patterns). An
// integer read from a null or missing column counts as 0; texts may be none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/local/result_row.h"
#include "data/local/row_cursor.h"
#include "data/local/sql_value.h"

namespace morvane::sql {

std::int64_t intOf(const ResultRow& row, std::string_view column);
std::optional<std::int64_t> optIntOf(const ResultRow& row, std::string_view column);
std::optional<std::string> optTextOf(const ResultRow& row, std::string_view column);
// The empty text for null.
std::string textOf(const ResultRow& row, std::string_view column);
// RowReadError "Missing value in column ..." when the column is null or missing.
std::int64_t requiredIntOf(const ResultRow& row, std::string_view column);
std::string requiredTextOf(const ResultRow& row, std::string_view column);
// The same on a row being stepped, by position; `label` names the column in the error.
std::int64_t requiredIntOf(const RowCursor& row, int column, std::string_view label);
std::string requiredTextOf(const RowCursor& row, int column, std::string_view label);

// The text without ASCII white space at its ends, as typed search words and names are read.
std::string trimmed(std::string_view text);

// "%", the text with "\", "%" and "_" escaped, "%": matches the text itself anywhere, for
// a LIKE followed by kLikeEscape.
std::string containsPattern(std::string_view text);
inline constexpr std::string_view kLikeEscape = " ESCAPE '\\'";

// The bill number of invoices `i` with series `s`: prefix, "-", number padded to 4 digits.
std::string billNumber(std::string_view invoiceAlias = "i", std::string_view seriesAlias = "s");
// What active payments allocated to bill `i`, at most its total less TDS plus TCS.
std::string paidPart(std::string_view invoiceAlias = "i");
// A join that gives each bill `invoiceAlias` what the final documents of the quoted `types`
// made from it take off what it is owed (their totals less their TDS plus their TCS), as
// column "t" of `alias` (null when there are none): one grouped pass over the documents
// instead of a search of every bill per bill. `condition` narrows the documents (alias r)
// further: empty, or beginning " AND ".
std::string madeFromJoin(std::string_view alias, std::string_view invoiceAlias,
                         std::string_view types, std::string_view condition = {});
// The party's name and GSTIN as bill `invoiceAlias` was issued to it, else, on a bill saved
// before that was kept, of party `partyAlias` (joined) as it stands. The GSTIN is empty or
// null when the party had none.
std::string issuedPartyName(std::string_view invoiceAlias = "i", std::string_view partyAlias = "p");
std::string issuedPartyGstin(std::string_view invoiceAlias = "i",
                             std::string_view partyAlias = "p");
// Whether purchase-side bill `invoiceAlias` of supplier `partyAlias` (joined) gives input
// tax credit: the supplier had a GSTIN when it billed, the bill's tax did not go into the
// cost, and it was entered by the last day the law allows for its credit. The GST
// report and the GST-purchases report count by this one condition, so they agree.
std::string givesInputCredit(std::string_view invoiceAlias = "i",
                             std::string_view partyAlias = "p");
// Whether the date text `madeOn` comes after 30 November following the end of the
// financial year of the date text `supplyDate` (GstDeadlines::past, in SQL).
std::string pastGstDeadline(std::string_view supplyDate, std::string_view madeOn);
// A line's quantity in thousandths of its item's main unit.
std::string baseQty(std::string_view lineAlias = "l");
// The value of the member of JSON object `json` whose key is the parameter `keyParameter`
// ("?" or "?1"), found by json_each's key: a JSON path cannot name every key (SQLite
// 3.40's paths cannot hold a key with both '"' and '.').
std::string jsonMember(std::string_view json, std::string_view keyParameter);

}  // namespace morvane::sql
