// The day book of a period: the opening cash and bank, one row per journal that moved
// cash or bank (labelled from its source: a bill, payment, expense, staff payment or money
// movement), and every bill of the period whatever its status. Optionally narrowed to
// plain cash, plain bank or one money account.
#include "core/money/int_math.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"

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

void ReportQueries::eachDayBookRow(const DateRange& days, const std::optional<std::string>& money,
                                   const std::function<void(const DayBookRow&)>& row) const {
  costing::requireFirmScope(*this);
  const SqlPart condition = accountCondition(money);
  // Each journal's label comes from its source, found by id among the bills, payments,
  // expenses, staff payments and money movements; should two of them share an id, the last
  // of that list names it.
  eachRow(
      "SELECT g.d, g.kind, CASE WHEN mm.id IS NOT NULL THEN coalesce(mm.note, '') WHEN st.id "
      "IS NOT NULL THEN st.name WHEN x.id IS NOT NULL THEN x.category || coalesce(': ' || "
      "x.note, '') WHEN y.id IS NOT NULL THEN coalesce(yp.name, '') WHEN s.id IS NOT NULL "
      "THEN " +
          sql::billNumber() +
          " || coalesce(' ' || p.name, '') END AS label, g.cash, g.bank FROM (SELECT "
          "max(e.entry_date) AS d, max(e.source_type) AS kind, max(e.source_id) AS source, " +
          kCash + " AS cash, " + kBank +
          " AS bank, min(e.rowid) AS o FROM ledger_entries e WHERE e.account IN ('cash', "
          "'bank') AND e.entry_date BETWEEN ? AND ? AND " +
          condition.text +
          " GROUP BY e.journal_id) g LEFT JOIN invoices i ON i.id = g.source LEFT JOIN "
          "invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = i.party_id "
          "LEFT JOIN payments y ON y.id = g.source LEFT JOIN parties yp ON yp.id = y.party_id "
          "LEFT JOIN expenses x ON x.id = g.source LEFT JOIN staff_payments sp ON sp.id = "
          "g.source LEFT JOIN staff st ON st.id = sp.staff_id LEFT JOIN money_movements mm ON "
          "mm.id = g.source ORDER BY g.d, g.o",
      withArgs({days.from, days.to}, condition), [&](const RowCursor& r) {
        row(DayBookRow{sql::requiredTextOf(r, 0, "d"), sql::requiredTextOf(r, 1, "kind"),
                       std::string(r.text(2)), r.integer(3), r.integer(4)});
      });
}

void ReportQueries::eachDayBookBill(const DateRange& days,
                                    const std::function<void(const DayBookBill&)>& bill) const {
  costing::requireFirmScope(*this);
  eachRow("SELECT i.invoice_date, " + sql::billNumber() +
              " AS number, i.type, coalesce(p.name, '') AS party, i.total_paise, i.status FROM "
              "invoices i JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON "
              "p.id = i.party_id WHERE i.type IN ('sale', 'purchase', 'credit_note', "
              "'debit_note') AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, "
              "i.finalized_at, i.id",
          {days.from, days.to}, [&](const RowCursor& r) {
            bill(DayBookBill{sql::requiredTextOf(r, 0, "invoice_date"),
                             sql::requiredTextOf(r, 1, "number"), std::string(r.text(3)),
                             sql::requiredTextOf(r, 5, "status"), r.integer(4),
                             sql::requiredTextOf(r, 2, "type")});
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
  eachRow(
      "SELECT i.invoice_date, count(*) FROM invoices i JOIN invoice_series s ON s.id = "
      "i.series_id WHERE i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND "
      "i.invoice_date BETWEEN ? AND ? GROUP BY i.invoice_date ORDER BY i.invoice_date",
      {range.from, range.to}, [&index](const RowCursor& r) {
        index.billDays.push_back(DayBookDay{sql::requiredTextOf(r, 0, "invoice_date"),
                                            static_cast<std::size_t>(r.integer(1))});
      });
  return index;
}

}  // namespace morvane
