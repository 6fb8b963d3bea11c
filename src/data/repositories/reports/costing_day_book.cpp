// The day book of a period: the opening cash and bank, one row per journal that moved
// cash or bank (labelled from its source: a bill, payment, expense, staff payment or money
// movement), and every bill of the period whatever its status. Optionally narrowed to
// plain cash, plain bank or one money account.
#include "core/money/int_math.h"
#include "data/local/values/document_number.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace morvane {
namespace {

const std::string kCash =
    "sum(CASE WHEN e.account = 'cash' THEN e.debit_paise - e.credit_paise "
    "ELSE 0 END)";
const std::string kBank =
    "sum(CASE WHEN e.account = 'bank' THEN e.debit_paise - e.credit_paise "
    "ELSE 0 END)";

}  // namespace

std::int64_t DayBook::closingCashPaise() const {
  std::int64_t total = openingCashPaise;
  for (const auto& row : rows) total = IntMath::add(total, row.cashPaise);
  return total;
}

std::int64_t DayBook::closingBankPaise() const {
  std::int64_t total = openingBankPaise;
  for (const auto& row : rows) total = IntMath::add(total, row.bankPaise);
  return total;
}

DayBook ReportQueries::dayBook(const DateRange& range,
                               const std::optional<std::string>& money) const {
  DayBook book;
  const DayBook openings = dayBook(
      range, money, [&book](const DayBookRow& row) { book.rows.push_back(row); },
      [&book](const DayBookBill& bill) { book.bills.push_back(bill); });
  book.openingCashPaise = openings.openingCashPaise;
  book.openingBankPaise = openings.openingBankPaise;
  return book;
}

namespace {

// The account's narrowing of the ledger rows ("e"), or none.
SqlPart accountCondition(const std::optional<std::string>& money) {
  return money ? SaleFilter::accountSql(*money, "e", true) : SqlPart{"1 = 1", {}};
}

SqlArgs withArgs(SqlArgs args, const SqlPart& condition) {
  args.insert(args.end(), condition.args.begin(), condition.args.end());
  return args;
}

}  // namespace

DayBook ReportQueries::dayBook(const DateRange& range, const std::optional<std::string>& money,
                               const std::function<void(const DayBookRow&)>& row,
                               const std::function<void(const DayBookBill&)>& bill) const {
  costing::requireFirmScope(*this);
  eachDayBookRow(range, money, row);
  if (bill) eachDayBookBill(range, bill);
  const DayBookIndex openings = dayBookIndex({range.from, range.from}, money, false);
  DayBook book;
  book.openingCashPaise = openings.openingCashPaise;
  book.openingBankPaise = openings.openingBankPaise;
  return book;
}

namespace {

// One journal's cash and bank entries summed: its date, source type and source are the
// largest of its entries', and it stands where its first entry was written.
struct JournalRow {
  std::int64_t firstEntry = 0;
  std::string date;
  std::string kind;
  std::string source;
  std::string label;
  std::int64_t cashPaise = 0;
  std::int64_t bankPaise = 0;
};

void takeLargest(std::string& kept, std::string_view seen) {
  if (seen > kept) kept = seen;
}

// Columns 5 to 8 of the money statement: the label of a source other than a bill, or null
// when none is found; a bill's series prefix (null when the source is no bill), number and
// party name.
std::string entryLabel(const RowCursor& r) {
  if (const auto label = r.optText(5)) return std::string(*label);
  const auto prefix = r.optText(6);
  if (!prefix) return {};
  std::string label = documentNumberText(*prefix, r.integer(7));
  if (const auto party = r.optText(8)) {
    label += ' ';
    label += *party;
  }
  return label;
}

}  // namespace

void ReportQueries::eachDayBookRow(const DateRange& days, const std::optional<std::string>& money,
                                   const std::function<void(const DayBookRow&)>& row) const {
  costing::requireFirmScope(*this);
  const SqlPart condition = accountCondition(money);
  // Each entry's label comes from its source, found by id among the bills, payments,
  // expenses, staff payments and money movements; should two of them share an id, the last
  // of that list names it. A bill's printed number is made here, as the bills' rows make it,
  // for less than the statement's printf costs. The entries are summed into their journals
  // here rather than grouped and sorted by the statement, which costs the statement twice
  // its reading.
  std::vector<JournalRow> journals;
  std::unordered_map<std::string, std::size_t> byJournal;
  eachRow(
      "SELECT e.journal_id, e.rowid, e.entry_date, e.source_type, e.source_id, CASE WHEN "
      "mm.id IS NOT NULL THEN coalesce(mm.note, '') WHEN st.id IS NOT NULL THEN "
      "coalesce(st.name, '') WHEN x.id IS NOT NULL THEN coalesce(x.category || coalesce(': ' "
      "|| x.note, ''), '') WHEN y.id IS NOT NULL THEN coalesce(yp.name, '') END, s.prefix, "
      "i.number, p.name, CASE WHEN e.account = 'cash' THEN e.debit_paise - e.credit_paise "
      "ELSE 0 END, CASE WHEN e.account = 'bank' THEN e.debit_paise - e.credit_paise ELSE 0 "
      "END FROM ledger_entries e LEFT JOIN invoices i ON i.id = e.source_id LEFT JOIN "
      "invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = i.party_id LEFT "
      "JOIN payments y ON y.id = e.source_id LEFT JOIN parties yp ON yp.id = y.party_id LEFT "
      "JOIN expenses x ON x.id = e.source_id LEFT JOIN staff_payments sp ON sp.id = "
      "e.source_id LEFT JOIN staff st ON st.id = sp.staff_id LEFT JOIN money_movements mm ON "
      "mm.id = e.source_id WHERE e.account IN ('cash', 'bank') AND e.entry_date BETWEEN ? AND "
      "? AND " +
          condition.text,
      withArgs({days.from, days.to}, condition), [&](const RowCursor& r) {
        const std::string_view journal = r.text(0);
        auto found = byJournal.find(std::string(journal));
        if (found == byJournal.end()) {
          found = byJournal.emplace(std::string(journal), journals.size()).first;
          journals.push_back(JournalRow{r.integer(1), sql::requiredTextOf(r, 2, "entry_date"),
                                        sql::requiredTextOf(r, 3, "source_type"),
                                        std::string(r.text(4)), entryLabel(r)});
        } else {
          JournalRow& kept = journals[found->second];
          kept.firstEntry = std::min(kept.firstEntry, r.integer(1));
          takeLargest(kept.date, r.text(2));
          takeLargest(kept.kind, r.text(3));
          if (r.text(4) > kept.source) {
            kept.source = r.text(4);
            kept.label = entryLabel(r);
          }
        }
        JournalRow& kept = journals[found->second];
        kept.cashPaise = IntMath::add(kept.cashPaise, r.integer(9));
        kept.bankPaise = IntMath::add(kept.bankPaise, r.integer(10));
      });
  byJournal = {};  // let go before the rows are handed on, which may hold them
  std::sort(journals.begin(), journals.end(), [](const JournalRow& a, const JournalRow& b) {
    return std::tie(a.date, a.firstEntry) < std::tie(b.date, b.firstEntry);
  });
  for (JournalRow& journal : journals)
    row(DayBookRow{std::move(journal.date), std::move(journal.kind), std::move(journal.label),
                   journal.cashPaise, journal.bankPaise});
}

void ReportQueries::eachDayBookBill(const DateRange& days,
                                    const std::function<void(const DayBookBill&)>& bill) const {
  costing::requireFirmScope(*this);
  // The bill's number is made here, for less than the statement's printf and joined texts cost.
  eachRow(
      "SELECT i.invoice_date, s.prefix, i.number, i.type, coalesce(p.name, '') AS party, "
      "i.total_paise, i.status FROM invoices i JOIN invoice_series s ON s.id = i.series_id "
      "LEFT JOIN parties p ON p.id = i.party_id WHERE i.type IN ('sale', 'purchase', "
      "'credit_note', 'debit_note') AND i.invoice_date BETWEEN ? AND ? ORDER BY "
      "i.invoice_date, i.finalized_at, i.id",
      {days.from, days.to}, [&](const RowCursor& r) {
        bill(DayBookBill{sql::requiredTextOf(r, 0, "invoice_date"),
                         documentNumberText(sql::requiredTextOf(r, 1, "prefix"),
                                            sql::requiredIntOf(r, 2, "number")),
                         std::string(r.text(4)), sql::requiredTextOf(r, 6, "status"), r.integer(5),
                         sql::requiredTextOf(r, 3, "type")});
      });
}

DayBookIndex ReportQueries::dayBookIndex(const DateRange& range,
                                         const std::optional<std::string>& money,
                                         bool bills) const {
  costing::requireFirmScope(*this);
  const SqlPart condition = accountCondition(money);
  DayBookIndex index;
  const auto opening = rows("SELECT " + kCash + " AS cash, " + kBank +
                                " AS bank FROM ledger_entries e WHERE e.account IN ('cash', "
                                "'bank') AND e.entry_date < ? AND " +
                                condition.text,
                            withArgs({range.from}, condition));
  if (!opening.empty()) {
    index.openingCashPaise = intOf(opening.front(), "cash");
    index.openingBankPaise = intOf(opening.front(), "bank");
  }
  if (range.from > range.to) return index;
  eachRow("SELECT e.entry_date, count(DISTINCT e.journal_id), " + kCash + ", " + kBank +
              " FROM ledger_entries e WHERE e.account IN ('cash', 'bank') AND e.entry_date "
              "BETWEEN ? AND ? AND " +
              condition.text + " GROUP BY e.entry_date ORDER BY e.entry_date",
          withArgs({range.from, range.to}, condition), [&index](const RowCursor& r) {
            index.moneyDays.push_back(DayBookDay{sql::requiredTextOf(r, 0, "entry_date"),
                                                 static_cast<std::size_t>(r.integer(1)),
                                                 r.integer(2), r.integer(3)});
          });
  if (!bills) return index;
  // Counted by type and day in the index's order, and the types' counts of a day added here,
  // rather than sorted into days by the statement.
  std::map<std::string, std::size_t> billDays;
  eachRow(
      "SELECT i.invoice_date, count(*) FROM invoices i JOIN invoice_series s ON s.id = "
      "i.series_id WHERE i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND "
      "i.invoice_date BETWEEN ? AND ? GROUP BY i.type, i.invoice_date",
      {range.from, range.to}, [&billDays](const RowCursor& r) {
        billDays[sql::requiredTextOf(r, 0, "invoice_date")] +=
            static_cast<std::size_t>(r.integer(1));
      });
  for (const auto& [date, rows] : billDays) index.billDays.push_back(DayBookDay{date, rows});
  return index;
}

}  // namespace morvane
