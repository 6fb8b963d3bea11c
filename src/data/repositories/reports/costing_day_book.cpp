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
  costing::requireFirmScope(*this);
  const SqlPart condition =
      money ? SaleFilter::accountSql(*money, "e", true) : SqlPart{"1 = 1", {}};
  auto withCondition = [&](SqlArgs args) {
    args.insert(args.end(), condition.args.begin(), condition.args.end());
    return args;
  };

  DayBook book;
  const auto labels = sourceLabels(range);
  // Read as the statements step, not held as rows: a year's day book has a row for every
  // bill and payment.
  eachRow(
      "SELECT e.journal_id, max(e.entry_date) AS d, max(e.source_type) AS kind, "
      "max(e.source_id) AS source, " +
          kCash + " AS cash, " + kBank +
          " AS bank FROM ledger_entries e WHERE e.account IN ('cash', 'bank') AND e.entry_date "
          "BETWEEN ? AND ? AND " +
          condition.text + " GROUP BY e.journal_id ORDER BY d, min(e.rowid)",
      withCondition({range.from, range.to}), [&](const RowCursor& row) {
        const auto source = row.optText(3);
        const auto label = source ? labels.find(std::string(*source)) : labels.end();
        book.rows.push_back(DayBookRow{
            sql::requiredTextOf(row, 1, "d"), sql::requiredTextOf(row, 2, "kind"),
            label == labels.end() ? std::string() : label->second, row.integer(4), row.integer(5)});
      });

  eachRow("SELECT i.invoice_date, " + sql::billNumber() +
              " AS number, i.type, coalesce(p.name, '') AS party, i.total_paise, i.status FROM "
              "invoices i JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON "
              "p.id = i.party_id WHERE i.type IN ('sale', 'purchase', 'credit_note', "
              "'debit_note') AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, "
              "i.finalized_at, i.id",
          {range.from, range.to}, [&](const RowCursor& row) {
            book.bills.push_back(DayBookBill{
                sql::requiredTextOf(row, 0, "invoice_date"), sql::requiredTextOf(row, 1, "number"),
                std::string(row.text(3)), sql::requiredTextOf(row, 5, "status"), row.integer(4),
                sql::requiredTextOf(row, 2, "type")});
          });

  const auto opening = rows("SELECT " + kCash + " AS cash, " + kBank +
                                " AS bank FROM ledger_entries e WHERE e.account IN ('cash', "
                                "'bank') AND e.entry_date < ? AND " +
                                condition.text,
                            withCondition({range.from}));
  if (!opening.empty()) {
    book.openingCashPaise = intOf(opening.front(), "cash");
    book.openingBankPaise = intOf(opening.front(), "bank");
  }
  return book;
}

std::map<std::string, std::string> ReportQueries::sourceLabels(const DateRange& range) const {
  costing::requireFirmScope(*this);
  const std::string sources =
      " IN (SELECT source_id FROM ledger_entries WHERE account IN ('cash', 'bank') AND "
      "entry_date BETWEEN ? AND ?)";
  const std::string statements[] = {
      "SELECT i.id, " + sql::billNumber() +
          " || coalesce(' ' || p.name, '') AS label FROM invoices i JOIN invoice_series s ON "
          "s.id = i.series_id LEFT JOIN parties p ON p.id = i.party_id WHERE i.id" +
          sources,
      "SELECT y.id, coalesce(p.name, '') AS label FROM payments y LEFT JOIN parties p ON p.id "
      "= y.party_id WHERE y.id" +
          sources,
      "SELECT x.id, x.category || coalesce(': ' || x.note, '') AS label FROM expenses x WHERE "
      "x.id" +
          sources,
      "SELECT sp.id, st.name AS label FROM staff_payments sp JOIN staff st ON st.id = "
      "sp.staff_id WHERE sp.id" +
          sources,
      "SELECT mm.id, coalesce(mm.note, '') AS label FROM money_movements mm WHERE mm.id" + sources,
  };
  std::map<std::string, std::string> out;
  for (const std::string& statement : statements) {
    eachRow(statement, {range.from, range.to}, [&out](const RowCursor& row) {
      out[std::string(row.text(0))] = std::string(row.text(1));
    });
  }
  return out;
}

}  // namespace morvane
