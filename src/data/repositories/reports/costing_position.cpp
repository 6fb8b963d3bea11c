// The business's position on a date: its money places, what parties owe it and what it
// owes them, stock at FIFO value, GST, TDS and TCS balances, and the owner's side (opening
// money and profit so far), all from journal lines dated up to the date.
#include <algorithm>
#include <unordered_map>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/posting/account_code.h"

namespace morvane {

std::int64_t BusinessPosition::moneyPaise() const {
  std::int64_t total = 0;
  for (const auto& place : moneyPlaces) total = IntMath::add(total, place.balancePaise);
  return total;
}

// Parts that can be owed either way count here only when positive. With a GST balance of -1200 and
// a rest of 300, only the 300 is added. toGivePaise is not taken off, so this is what the business
// has, not its net worth.
std::int64_t BusinessPosition::hasPaise() const {
  std::int64_t total = moneyPaise();
  for (const std::int64_t part :
       {toGetPaise, staffAdvancePaise, stockValuePaise, tdsTcsToClaimPaise}) {
    total = IntMath::add(total, part);
  }
  if (gstBalancePaise > 0) total = IntMath::add(total, gstBalancePaise);
  if (restPaise >= 1) total = IntMath::add(total, restPaise);
  return total;
}

// profitSoFarPaise is built from journal balances alone, so the value of the stock held is added
// here.
std::int64_t BusinessPosition::ownersMoneyPaise() const {
  return IntMath::add(IntMath::add(ownersOpeningPaise, profitSoFarPaise), stockValuePaise);
}

BusinessPosition ReportQueries::position(const std::string& date) const {
  costing::requireFirmScope(*this);
  // Every journal line up to the date in one pass, kept for the other parts of the report.
  const auto totals = ledgerTotals(date);
  const std::vector<std::pair<std::string, std::int64_t>>& ordered = totals->accounts;
  // A binary search, valid only while the totals stay sorted by account text. An account with no
  // entry reads as 0.
  auto balanceOf = [&](const std::string& account) -> std::int64_t {
    const auto found = std::lower_bound(
        ordered.begin(), ordered.end(), account,
        [](const auto& entry, const std::string& text) { return entry.first < text; });
    return found != ordered.end() && found->first == account ? found->second : 0;
  };

  BusinessPosition p;
  // Cash and bank lines that name no money account get a row each, even at 0, ahead of the named
  // accounts. A deleted account stays listed once any journal line names it, whatever that line's
  // date, so its balance is not lost from the total. The single date argument fills every ?1.
  for (const auto& row :
       rows("SELECT 0 AS ord, NULL AS id, 'cash' AS kind, NULL AS name, NULL AS last4, NULL AS "
            "upi, (SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries WHERE "
            "account = 'cash' AND money_account_id IS NULL AND entry_date <= ?1) AS balance "
            "UNION ALL SELECT 1, NULL, 'bank', NULL, NULL, NULL, (SELECT "
            "coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries WHERE account = "
            "'bank' AND money_account_id IS NULL AND entry_date <= ?1) "
            "UNION ALL SELECT 2, m.id, m.kind, m.name, m.bank_last4, m.upi_id, (SELECT "
            "coalesce(sum(e.debit_paise - e.credit_paise), 0) FROM ledger_entries e WHERE "
            "e.money_account_id = m.id AND e.entry_date <= ?1) FROM money_accounts m WHERE "
            "m.deleted_at IS NULL OR EXISTS (SELECT 1 FROM ledger_entries e WHERE "
            "e.money_account_id = m.id) ORDER BY ord, kind, name COLLATE NOCASE, id",
            {date})) {
    p.moneyPlaces.push_back(MoneyAccountBalance{
        sql::optTextOf(row, "id"), costing::requiredText(row, "kind"), sql::optTextOf(row, "name"),
        sql::optTextOf(row, "last4"), sql::optTextOf(row, "upi"), intOf(row, "balance")});
  }

  // Balances are split by sign, never netted: 4000 and -2500 give 4000 to get and 2500 to give,
  // not 1500.
  for (const std::int64_t b : totals->receivables) {
    if (b > 0) p.toGetPaise = IntMath::add(p.toGetPaise, b);
    if (b < 0) p.toGivePaise = IntMath::sub(p.toGivePaise, b);
  }

  for (const StockRow& row : stock(date)) {
    // A row without a value adds 0 and does not void the total.
    p.stockValuePaise = IntMath::add(p.stockValuePaise, row.valuePaise().value_or(0));
    if (row.stockMilli > 0 && !row.unitCostPaise) ++p.unknownCostItems;
  }

  std::unordered_map<std::string_view, AccountCode> codes;
  for (const AccountCode code : AccountCode::all()) codes.emplace(code.code(), code);
  // Each balance lands in one figure at most. Type is tested before the name, so the gst_ prefix
  // counts only for accounts that are not income, expense or equity.
  for (const auto& [account, b] : ordered) {
    const auto code = codes.find(account);
    if (code == codes.end()) {
      // An account outside the known codes still shows up in the rest.
      p.restPaise = IntMath::add(p.restPaise, b);
      continue;
    }
    const std::string_view group = code->second.type();
    if (group == "income" || group == "expense") {
      // Balances are debit positive, so subtracting turns credits into gains: income of -50000 and
      // an expense of 30000 leave a profit of 20000.
      p.profitSoFarPaise = IntMath::sub(p.profitSoFarPaise, b);
    } else if (group == "equity") {
      p.ownersOpeningPaise = IntMath::sub(p.ownersOpeningPaise, b);
    } else if (account.starts_with("gst_")) {
      // The accounts named here have figures of their own; letting one through to the rest would
      // count it twice in hasPaise.
      p.gstBalancePaise = IntMath::add(p.gstBalancePaise, b);
    } else if (account != "cash" && account != "bank" && account != "receivables" &&
               account != "staff_advance" && account != "tds_receivable" && account != "tcs_paid") {
      p.restPaise = IntMath::add(p.restPaise, b);
    }
  }
  p.staffAdvancePaise = balanceOf("staff_advance");
  p.tdsTcsToClaimPaise = IntMath::add(balanceOf("tds_receivable"), balanceOf("tcs_paid"));
  return p;
}

}  // namespace morvane
