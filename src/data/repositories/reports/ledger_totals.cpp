// The journal's totals on a date from one pass over its lines, kept per date for the life
// of the report object: the business position and the ageing of the same report share them.
#include <algorithm>

#include "core/money/int_math.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/text_ids.h"

namespace morvane {
namespace {

// Adds `amount` to the sum of `id`, making the sum when the id is new.
void addTo(std::vector<std::int64_t>& sums, std::uint32_t id, std::int64_t amount) {
  // Ids must arrive densely, 0, 1, 2 and so on: a new one then equals the size, while a gap would
  // index past the end.
  if (id == sums.size()) sums.push_back(0);
  sums[id] = IntMath::add(sums[id], amount);
}

}  // namespace

// Sums debit less credit per account and per party over the entries up to and including the date,
// so a positive sum is a net debit.
std::shared_ptr<const ReportQueries::LedgerTotals> ReportQueries::ledgerTotals(
    const std::string& date) const {
  if (auto kept = keptLedgerTotals(date)) return kept;
  TextIds accountIds, partyIds;
  std::vector<std::int64_t> accountSums, partySums, receivableSums;
  std::int64_t receivableWithoutParty = 0;
  eachRow(
      "SELECT account, party_id, debit_paise - credit_paise FROM ledger_entries WHERE "
      "entry_date <= ?",
      {date}, [&](const RowCursor& r) {
        const std::string_view account = r.text(0);
        const std::int64_t amount = r.integer(2);
        addTo(accountSums, accountIds.intern(account), amount);
        const bool receivable = account == "receivables";
        const auto party = r.optText(1);
        if (!party) {
          if (receivable) receivableWithoutParty = IntMath::add(receivableWithoutParty, amount);
          return;
        }
        const std::uint32_t id = partyIds.intern(*party);
        addTo(partySums, id, amount);
        // Grown for each new party, even when the line is not a receivable one, so that one id
        // indexes partySums and receivableSums alike.
        if (id == receivableSums.size()) receivableSums.push_back(0);
        if (receivable) receivableSums[id] = IntMath::add(receivableSums[id], amount);
      });

  auto totals = std::make_shared<LedgerTotals>();
  totals->accounts.reserve(accountSums.size());
  for (std::uint32_t a = 0; a < accountSums.size(); ++a) {
    totals->accounts.emplace_back(std::string(accountIds.text(a)), accountSums[a]);
  }
  // Sorted by account name, as ids follow the order of first meeting. The parties below keep their
  // id order, because receivables matches them by place.
  std::sort(totals->accounts.begin(), totals->accounts.end());
  const std::uint32_t empty = partyIds.find("");
  totals->receivables = receivableSums;
  if (empty != TextIds::kNone) {
    totals->receivables[empty] = IntMath::add(totals->receivables[empty], receivableWithoutParty);
  } else {
    // Parties with 500 and -200, and 300 on lines without a party, give 500, -200, 300: one entry
    // more than parties.
    totals->receivables.push_back(receivableWithoutParty);
  }
  totals->parties.reserve(partySums.size());
  for (std::uint32_t p = 0; p < partySums.size(); ++p) {
    totals->parties.emplace_back(std::string(partyIds.text(p)), partySums[p]);
  }
  // The lock was not held during the pass, so another thread may have stored this date meanwhile;
  // emplace then keeps the earlier totals and both callers share them.
  std::lock_guard lock(cacheMutex_);
  return ledgerCache_.emplace(date, std::move(totals)).first->second;
}

std::shared_ptr<const ReportQueries::LedgerTotals> ReportQueries::keptLedgerTotals(
    const std::string& date) const {
  std::lock_guard lock(cacheMutex_);
  const auto found = ledgerCache_.find(date);
  return found == ledgerCache_.end() ? nullptr : found->second;
}

}  // namespace morvane
