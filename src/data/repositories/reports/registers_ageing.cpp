// The ageing of party balances and the history of one party. The ageing reads every
// balance in one statement (or takes them from the journal's totals another part of the
// report read), what payments and returns settled per bill in one pass each,
// and the bills of the balances' parties in another, then lays each balance over its
// party's bills from the newest back in memory. A bill is open for what its returns and
// the payments linked to it leave, as its own page says, so only money linked to no bill
// (an advance, an opening balance) is taken to settle the oldest bills first, in the order
// a payment settles them.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/money/int_math.h"
#include "data/local/values/document_number.h"
#include "data/repositories/queries/bill_amounts.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/text_ids.h"

namespace morvane {
namespace {

int bucketOf(std::int64_t ageDays) {
  if (ageDays <= 30) return 0;
  if (ageDays <= 60) return 1;
  if (ageDays <= 90) return 2;
  return 3;
}

struct OpenBill {
  bool sale = true;  // else a purchase
  std::string number;
  std::string date;
  std::int64_t ageDays = 0;
  std::optional<std::string> dueDate;
  std::int64_t openPaise = 0;
  // Where it stands among its party's bills: by date, number, finalizing time and id.
  std::int64_t sequence = 0;
  std::int64_t finalizedAt = 0;
  std::string id;
};

// Newest first, as a balance is laid over a party's bills.
bool newerFirst(const OpenBill& a, const OpenBill& b) {
  if (a.date != b.date) return a.date > b.date;
  if (a.sequence != b.sequence) return a.sequence > b.sequence;
  if (a.finalizedAt != b.finalizedAt) return a.finalizedAt > b.finalizedAt;
  return a.id > b.id;
}

// A party with a balance on the date other than 0.
struct PartyBalance {
  std::string id, name;
  std::optional<std::string> phone;
  std::int64_t paise = 0;
};

// Every party with a balance other than 0 on the date over all its journal lines, largest
// first (then by id): from the journal's totals when another part of the report read them,
// else summed by the statement from the party index alone.
std::vector<PartyBalance> partyBalances(const ReportQueries& reports, const std::string& date) {
  std::vector<PartyBalance> out;
  if (const auto totals = reports.keptLedgerTotals(date)) {
    std::map<std::string_view, std::int64_t> owing;
    for (const auto& [party, paise] : totals->parties) {
      if (paise != 0) owing.emplace(party, paise);
    }
    reports.eachRow("SELECT id, name, phone FROM parties", {}, [&](const RowCursor& r) {
      const auto found = owing.find(r.text(0));
      if (found == owing.end()) return;
      const auto phone = r.optText(2);
      out.push_back(PartyBalance{std::string(r.text(0)), std::string(r.text(1)),
                                 phone ? std::optional<std::string>(*phone) : std::nullopt,
                                 found->second});
    });
    std::sort(out.begin(), out.end(), [](const PartyBalance& a, const PartyBalance& b) {
      const std::int64_t sizeA = std::llabs(a.paise), sizeB = std::llabs(b.paise);
      return sizeA != sizeB ? sizeA > sizeB : a.id < b.id;
    });
    return out;
  }
  for (const auto& row : registers::rows(
           reports,
           "SELECT p.id, p.name, p.phone, g.b FROM (SELECT e.party_id AS party, "
           "sum(e.debit_paise - e.credit_paise) AS b FROM ledger_entries e WHERE e.entry_date "
           "<= ? AND e.party_id IS NOT NULL GROUP BY e.party_id HAVING b <> 0) g JOIN parties p "
           "ON p.id = g.party ORDER BY abs(g.b) DESC, p.id",
           {date})) {
    out.push_back(PartyBalance{sql::textOf(row, "id"), sql::textOf(row, "name"),
                               sql::optTextOf(row, "phone"), ReportQueries::intOf(row, "b")});
  }
  return out;
}

}  // namespace

std::vector<AgeingRow> ReportQueries::ageing(const std::string& date) const {
  const std::int64_t asOn = registers::dayNumber(date);
  // The statements read as one piece, so a bill saved meanwhile is met by all or none.
  return database().read([&] {
    const std::vector<PartyBalance> balances = partyBalances(*this, date);
    // The parties with a balance, by their place in `balances`: only their bills of the
    // balance's side (sales for what they owe, purchases for what is owed to them) can
    // carry any of it, so no other bill is kept.
    TextIds parties;
    std::vector<bool> owesUs;
    owesUs.reserve(balances.size());
    for (const PartyBalance& balance : balances) {
      parties.intern(balance.id);
      owesUs.push_back(balance.paise > 0);
    }
    // What each bill's returns and the active payments dated up to the as-on date settled,
    // read in one pass over each instead of a lookup for every bill.
    BillAmounts settled;
    const auto settle = [&](const RowCursor& r) { settled.add(r); };
    eachRow(BillAmounts::paidStatement(" AND p.paid_on <= ?1"), {date}, settle);
    eachRow(
        BillAmounts::madeFromStatement("'credit_note', 'debit_note'", " AND r.invoice_date <= ?1"),
        {date}, settle);
    // Each series' prefix, for the numbers of the bills kept; a bill of no known series is
    // in no series' book and carries nothing.
    TextIds series;
    std::vector<std::optional<std::string>> prefixes;
    eachRow("SELECT id, prefix FROM invoice_series", {}, [&](const RowCursor& r) {
      if (series.intern(r.text(0)) == prefixes.size()) {
        const auto prefix = r.optText(1);
        prefixes.push_back(prefix ? std::optional<std::string>(*prefix) : std::nullopt);
      }
    });
    // The open bills are gathered per party as they are stepped, never held as rows, and
    // put in order party by party: no sort of every bill of the business.
    std::vector<std::vector<OpenBill>> byParty(balances.size());
    struct Columns {
      int party, type, series, date, due, owed, sequence, finalizedAt, id;
    };
    std::optional<Columns> at;
    eachRow(
        "SELECT i.party_id, i.type, i.series_id, i.invoice_date, i.due_date, i.number AS "
        "sequence, i.finalized_at, i.id, i.total_paise - i.tds_paise + i.tcs_paise AS owed "
        "FROM invoices i WHERE i.status = 'final' AND i.type IN ('sale', 'purchase') AND "
        "i.party_id IS NOT NULL AND i.invoice_date <= ?1",
        {date}, [&](const RowCursor& r) {
          if (!at) {
            at = Columns{r.column("party_id"),     r.column("type"),         r.column("series_id"),
                         r.column("invoice_date"), r.column("due_date"),     r.column("owed"),
                         r.column("sequence"),     r.column("finalized_at"), r.column("id")};
          }
          const std::uint32_t party = parties.find(r.text(at->party));
          if (party == TextIds::kNone) return;
          const bool sale = r.text(at->type) == "sale";
          if (sale != owesUs[party]) return;
          const std::uint32_t inSeries = series.find(r.text(at->series));
          if (inSeries == TextIds::kNone) return;
          // A bill that owes nothing carries no part of any balance: it is not kept.
          const std::string_view id = r.text(at->id);
          const std::int64_t open = IntMath::sub(r.integer(at->owed), settled.of(id));
          if (open <= 0) return;
          OpenBill bill;
          bill.sale = sale;
          bill.sequence = r.integer(at->sequence);
          if (const auto& prefix = prefixes[inSeries])
            bill.number = documentNumberText(*prefix, bill.sequence);
          bill.date = r.text(at->date);
          bill.ageDays = asOn - registers::dayNumber(bill.date);
          if (const auto due = r.optText(at->due)) bill.dueDate = std::string(*due);
          bill.openPaise = open;
          bill.finalizedAt = r.integer(at->finalizedAt);
          bill.id = id;
          byParty[party].push_back(std::move(bill));
        });

    std::vector<AgeingRow> out;
    out.reserve(balances.size());
    for (std::size_t place = 0; place < balances.size(); ++place) {
      const PartyBalance& balance = balances[place];
      std::vector<OpenBill>& bills = byParty[place];
      std::sort(bills.begin(), bills.end(), newerFirst);
      AgeingRow ageing;
      ageing.partyId = balance.id;
      ageing.name = balance.name;
      ageing.phone = balance.phone;
      ageing.balancePaise = balance.paise;
      std::int64_t remaining = std::llabs(ageing.balancePaise);
      // A balance they owe is laid over their sale bills, one owed to them over their
      // purchases: the only bills kept for them.
      for (const OpenBill& bill : bills) {
        if (remaining <= 0) break;
        const std::int64_t take = bill.openPaise < remaining ? bill.openPaise : remaining;
        auto& bucket = ageing.buckets[static_cast<std::size_t>(bucketOf(bill.ageDays))];
        bucket = IntMath::add(bucket, take);
        if (bill.dueDate && *bill.dueDate < date) {
          ageing.overduePaise = IntMath::add(ageing.overduePaise, take);
        }
        ageing.dueBills.push_back(DueBill{bill.number, bill.date, take, bill.dueDate});
        remaining = IntMath::sub(remaining, take);
      }
      ageing.buckets[3] = IntMath::add(ageing.buckets[3], remaining);
      out.push_back(std::move(ageing));
      // The party's bills are freed as its row is made: the rows grow as the bills go.
      std::vector<OpenBill>().swap(bills);
    }
    return out;
  });
}

PartyHistory ReportQueries::partyHistory(const std::string& partyId, const DateRange& range,
                                         const BillSight& sight) const {
  PartyHistory out;
  SqlArgs billArgs{partyId, range.from, range.to};
  const std::string billsSeen = sql::billSight(sight, billArgs, "i");
  const auto bills = registers::rows(
      *this,
      "SELECT i.id, i.invoice_date, " + sql::billNumber() +
          " AS number, i.type, i.total_paise, i.status, "
          "(SELECT count(*) FROM invoice_lines l WHERE l.invoice_id = i.id) AS lines, "
          "(SELECT sum(a.amount_paise) FROM payment_allocations a JOIN payments p ON p.id = "
          "a.payment_id AND p.status = 'active' WHERE a.invoice_id = i.id) AS paid "
          "FROM invoices i JOIN invoice_series s ON s.id = i.series_id WHERE i.party_id = ? "
          "AND i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND i.status <> "
          "'deleted' AND i.invoice_date BETWEEN ? AND ?" +
          billsSeen + " ORDER BY i.invoice_date, i.finalized_at, i.id",
      billArgs);
  for (const auto& row : bills) {
    out.bills.push_back(PartyHistoryBill{sql::textOf(row, "invoice_date"), sql::textOf(row, "id"),
                                         intOf(row, "lines"), sql::textOf(row, "number"),
                                         intOf(row, "paid"), sql::textOf(row, "status"),
                                         intOf(row, "total_paise"), sql::textOf(row, "type")});
  }

  const std::string sign = "(CASE WHEN i.type IN ('credit_note', 'debit_note') THEN -1 ELSE 1 END)";
  SqlArgs lineArgs{partyId, range.from, range.to};
  const std::string linesSeen = sql::billSight(sight, lineArgs, "i");
  // The party's bills are found by the party: the date is kept off the index ("+"), which
  // would otherwise read every bill of the period.
  const auto products = registers::rows(
      *this,
      "SELECT max(l.name) AS name, sum(" + sign + " * (" + sql::baseQty() + ")) AS q, sum(" + sign +
          " * l.total_paise) AS t FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
          "WHERE i.party_id = ? AND i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') "
          "AND i.status = 'final' AND +i.invoice_date BETWEEN ? AND ?" +
          linesSeen +
          " GROUP BY coalesce(l.item_id, l.name) ORDER BY t DESC, coalesce(l.item_id, l.name)",
      lineArgs);
  for (const auto& row : products) {
    out.products.push_back(
        Total{sql::textOf(row, "name"), std::nullopt, intOf(row, "q"), intOf(row, "t"), 0});
  }

  SqlArgs paymentArgs{partyId, range.from, range.to};
  const std::string paymentsSeen = sql::paymentSight(sight, paymentArgs, "p");
  const auto payments = registers::rows(
      *this,
      "SELECT p.id AS id, p.paid_on AS paid_on, p.direction AS direction, p.mode AS mode, "
      "p.amount_paise AS amount_paise FROM payments p WHERE p.party_id = ? AND p.status = "
      "'active' AND p.paid_on BETWEEN ? AND ?" +
          paymentsSeen + " ORDER BY p.paid_on, p.rowid",
      paymentArgs);
  for (const auto& row : payments) {
    out.payments.push_back(PartyHistoryPayment{
        intOf(row, "amount_paise"), sql::textOf(row, "paid_on"), sql::textOf(row, "direction"),
        sql::textOf(row, "id"), sql::textOf(row, "mode")});
  }

  // Both balances in one reading of the party's ledger lines up to the later of the days.
  const auto balances = registers::rows(
      *this,
      "SELECT sum(CASE WHEN entry_date < ?2 THEN debit_paise - credit_paise END) AS opening, "
      "sum(CASE WHEN entry_date <= ?3 THEN debit_paise - credit_paise END) AS closing FROM "
      "ledger_entries WHERE party_id = ?1 AND entry_date <= max(?2, ?3)",
      {partyId, range.from, range.to});
  if (!balances.empty()) {
    out.openingPaise = intOf(balances.front(), "opening");
    out.closingPaise = intOf(balances.front(), "closing");
  }
  return out;
}

std::int64_t PartyHistory::total(std::string_view type) const {
  std::int64_t sum = 0;
  for (const auto& bill : bills) {
    if (bill.type == type && bill.status == "final") sum = IntMath::add(sum, bill.totalPaise);
  }
  return sum;
}

std::int64_t PartyHistory::receivedPaise() const {
  std::int64_t sum = 0;
  for (const auto& p : payments) {
    if (p.direction == "in") sum = IntMath::add(sum, p.amountPaise);
  }
  return sum;
}

std::int64_t PartyHistory::paidOutPaise() const {
  std::int64_t sum = 0;
  for (const auto& p : payments) {
    if (p.direction == "out") sum = IntMath::add(sum, p.amountPaise);
  }
  return sum;
}

}  // namespace morvane
