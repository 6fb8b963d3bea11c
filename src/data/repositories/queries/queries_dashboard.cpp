// The home page's live figures and charts. Each statement is narrowed to the chosen firm
// with scopedTo when the query is made, so an unusable scope fails before anything is
// watched; each runs again after a commit to the tables it declares.
#include <string>
#include <utility>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/repositories/queries/bill_amounts.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/billing/calendar_day.h"

namespace morvane {

namespace {

// What is still due on sale bill i: its total less TDS plus TCS, less what was paid and
// what final credit notes returned (column t of returnedJoin), never below 0.
std::string duePart() {
  return "max(0, i.total_paise - i.tds_paise + i.tcs_paise - " + sql::paidPart() +
         " - coalesce(rc.t, 0))";
}

// The credit notes' totals per bill that duePart reads.
std::string returnedJoin() { return sql::madeFromJoin("rc", "i", "'credit_note'"); }

std::string finalSalesWhere() { return "WHERE type = 'sale' AND status = 'final' AND "; }

std::string dashboardSql() {
  const std::string sum = "SELECT coalesce(sum(total_paise), 0) FROM invoices ";
  // The party balances are summed once for both what is to get and what is to give.
  const std::string balances =
      "(SELECT sum(debit_paise - credit_paise) AS b FROM ledger_entries "
      "WHERE party_id IS NOT NULL GROUP BY party_id)";
  return "SELECT (" + sum + finalSalesWhere() + "invoice_date = ?1) AS today_total, " +
         "(SELECT count(*) FROM invoices " + finalSalesWhere() +
         "invoice_date = ?1) AS today_bills, (" + sum + finalSalesWhere() +
         "invoice_date BETWEEN ?2 AND ?1) AS week_total, (" + sum + finalSalesWhere() +
         // A date of the month is never before the month's text: the index starts there.
         "invoice_date >= substr(?1, 1, 7) AND substr(invoice_date, 1, 7) = substr(?1, 1, 7)) "
         "AS month_total, "
         "(SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries "
         "WHERE account = 'cash') AS cash, "
         "(SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM ledger_entries "
         "WHERE account = 'bank') AS bank, g.get, g.give FROM (SELECT coalesce(sum(CASE WHEN b "
         "> 0 THEN b END), 0) AS get, coalesce(-sum(CASE WHEN b < 0 THEN b END), 0) AS give "
         "FROM " +
         balances + ") g";
}

// The final sale bills due before the day (?1) with what each is owed: its total less TDS
// plus TCS.
std::string overdueBillsSql() {
  return "SELECT i.id, i.total_paise - i.tds_paise + i.tcs_paise FROM invoices i " +
         finalSalesWhere() + "due_date < ?1";
}

// What is still due on the final sale bills due before the day, as duePart reckons each (a
// bill paid beyond what it is owed is due nothing, whatever its returns): what was paid to a bill
// and what its credit notes returned are summed in one pass each and met in memory, instead of
// searched for every bill. The statements are scoped when the query is made.
struct OverdueStatements {
  std::string paid, returned, bills;

  explicit OverdueStatements(const std::optional<std::string>& scope)
      : paid(Queries::scopedTo(BillAmounts::paidStatement(), scope)),
        returned(Queries::scopedTo(BillAmounts::madeFromStatement("'credit_note'"), scope)),
        bills(Queries::scopedTo(overdueBillsSql(), scope)) {}

  std::int64_t overdueOn(AppDatabase& db, const std::string& today) const {
    BillAmounts paidTo, returnedOf;
    db.forEachRow(paid, {}, [&](const RowCursor& r) { paidTo.add(r); });
    db.forEachRow(returned, {}, [&](const RowCursor& r) { returnedOf.add(r); });
    std::int64_t overdue = 0;
    db.forEachRow(bills, {today}, [&](const RowCursor& r) {
      const std::string_view bill = r.text(0);
      const std::int64_t owed = r.integer(1);
      const std::int64_t left =
          IntMath::sub(IntMath::sub(owed, paidTo.of(bill)), returnedOf.of(bill));
      if (left > 0) overdue = IntMath::add(overdue, left);
    });
    return overdue;
  }
};

std::string paidBy(const std::string& mode) {
  return "coalesce(sum((SELECT sum(a.amount_paise) FROM payment_allocations a "
         "JOIN payments p ON p.id = a.payment_id AND p.status = 'active' AND p.mode = '" +
         mode + "' WHERE a.invoice_id = i.id)), 0) AS " + mode;
}

}  // namespace

std::string Queries::mondayOf(const std::string& date) {
  const civil::Ymd day = CalendarDay::require(date);
  return CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(day) - (CalendarDay::weekday(day) - 1)));
}

LiveQuery<Dashboard> Queries::dashboard(const std::string& today,
                                        const std::optional<std::string>& scope) const {
  AppDatabase* db = db_;
  const std::string statement = scopedTo(dashboardSql(), scope);
  const OverdueStatements overdue(scope);
  const std::string monday = mondayOf(today);
  return LiveQuery<Dashboard>(
      *db_, {"invoices", "ledger_entries", "stock_movements", "payments", "payment_allocations"},
      [db, statement, overdue, today, monday] {
        // The figures and the overdue amount read as one piece.
        return db->read([&] {
          const auto rows = db->query(statement, {today, monday});
          if (rows.size() != 1) {
            throw DatabaseError("Expected exactly one element, but got " +
                                std::to_string(rows.size()));
          }
          const ResultRow& r = rows.front();
          return Dashboard{
              sql::requiredIntOf(r, "today_total"), sql::requiredIntOf(r, "today_bills"),
              sql::requiredIntOf(r, "week_total"),  sql::requiredIntOf(r, "month_total"),
              sql::requiredIntOf(r, "get"),         sql::requiredIntOf(r, "give"),
              sql::requiredIntOf(r, "cash"),        sql::requiredIntOf(r, "bank"),
              overdue.overdueOn(*db, today)};
        });
      });
}

LiveQuery<std::vector<HowPaidRow>> Queries::howPaid(const std::string& from, const std::string& to,
                                                    const std::optional<std::string>& scope) const {
  AppDatabase* db = db_;
  const std::string statement = scopedTo(
      "SELECT s.prefix AS prefix, " + paidBy("cash") + ", " + paidBy("upi") + ", " +
          paidBy("bank") + ", coalesce(sum(" + duePart() + "), 0) AS unpaid FROM invoices i" +
          returnedJoin() +
          "JOIN invoice_series s ON s.id = i.series_id "
          "WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ? "
          "GROUP BY s.prefix ORDER BY s.prefix",
      scope);
  return LiveQuery<std::vector<HowPaidRow>>(
      *db_, {"invoices", "invoice_series", "payments", "payment_allocations"},
      [db, statement, from, to] {
        std::vector<HowPaidRow> out;
        for (const auto& r : db->query(statement, {from, to})) {
          out.push_back(HowPaidRow{sql::requiredTextOf(r, "prefix"), sql::requiredIntOf(r, "cash"),
                                   sql::requiredIntOf(r, "upi"), sql::requiredIntOf(r, "bank"),
                                   sql::requiredIntOf(r, "unpaid")});
        }
        return out;
      });
}

LiveQuery<std::vector<SalesByRow>> Queries::salesBy(const std::string& from, const std::string& to,
                                                    const std::optional<std::string>& scope,
                                                    bool products) const {
  AppDatabase* db = db_;
  const std::string net =
      "sum(CASE i.type WHEN 'sale' THEN l.total_paise ELSE -l.total_paise END) AS t ";
  const std::string lines =
      "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
      "LEFT JOIN items it ON it.id = l.item_id WHERE i.type IN ('sale', 'credit_note') "
      "AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ? ";
  const std::string statement = scopedTo(
      products ? "SELECT max(coalesce(it.name, l.name)) AS name, " + net + lines +
                     "AND l.item_id IS NOT NULL GROUP BY l.item_id HAVING t > 0 "
                     "ORDER BY t DESC, name LIMIT 6"
               : "SELECT coalesce(nullif(trim(it.category), ''), '') AS name, " + net + lines +
                     "GROUP BY coalesce(nullif(trim(it.category), ''), '') HAVING t > 0 "
                     "ORDER BY t DESC, name",
      scope);
  return LiveQuery<std::vector<SalesByRow>>(
      *db_, {"invoices", "invoice_lines", "items"}, [db, statement, from, to] {
        std::vector<SalesByRow> out;
        for (const auto& r : db->query(statement, {from, to})) {
          out.push_back(SalesByRow{sql::requiredTextOf(r, "name"), sql::requiredIntOf(r, "t")});
        }
        return out;
      });
}

LiveQuery<std::vector<DailyTradeRow>> Queries::dailyTrade(
    const std::string& from, const std::string& to, const std::optional<std::string>& scope) const {
  AppDatabase* db = db_;
  const std::string statement = scopedTo(
      "SELECT invoice_date AS date, coalesce(sum(CASE type WHEN 'sale' THEN total_paise "
      "WHEN 'credit_note' THEN -total_paise ELSE 0 END), 0) AS sales, "
      "coalesce(sum(CASE type WHEN 'purchase' THEN total_paise WHEN 'debit_note' "
      "THEN -total_paise ELSE 0 END), 0) AS purchases FROM invoices "
      "WHERE type IN ('sale', 'credit_note', 'purchase', 'debit_note') AND status = 'final' "
      "AND invoice_date BETWEEN ? AND ? GROUP BY invoice_date ORDER BY invoice_date",
      scope);
  return LiveQuery<std::vector<DailyTradeRow>>(*db_, {"invoices"}, [db, statement, from, to] {
    std::vector<DailyTradeRow> out;
    for (const auto& r : db->query(statement, {from, to})) {
      out.push_back(DailyTradeRow{sql::requiredTextOf(r, "date"), sql::requiredIntOf(r, "sales"),
                                  sql::requiredIntOf(r, "purchases")});
    }
    return out;
  });
}

}  // namespace morvane
