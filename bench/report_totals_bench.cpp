// The reads of the one-row and one-party reports on the large business
// (support/large_business.h) through the report object, against one plain statement for the
// same figures on a second connection to the same file: the commission statement (no party
// refers a bill), one party's history with the profit of its bills (p7, twenty bills), the
// sales by brand and by salesman (one row each) and the expiring stock of a shop without
// batches. Both sides alternate in one run, each report with a new report object and so an
// empty FIFO cache, as the report viewer has. The plain sides cost nothing: they read the
// same rows the reports show, without the FIFO cost a report adds, so the ratio is an upper
// bound of the report's own overhead; the party's plain side also reads what its bills'
// profit is made from (their lines and the movements of their items). Each side runs once
// before the clock, so that neither pays for preparing its statements.
// Goal: each report at most 2 times its plain statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoal = 2.0;
const char* const kBusinessId = "8e4b2c6d-1f3a-4b5c-8d7e-9f0a1b2c3d94";
const char* const kParty = "p7";

bench::PlainComparison& fixture() {
  static bench::PlainComparison f("report_totals_bench", kBusinessId, bench::fillLargeBusiness);
  return f;
}

// Binds the year's ends to ?1 and ?2 and the party to ?3 where the statement has them, and
// reads every row.
std::size_t plainRead(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, bench::kLargeYear.from.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_bind_parameter_count(stmt) >= 2) {
    sqlite3_bind_text(stmt, 2, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
  }
  if (sqlite3_bind_parameter_count(stmt) >= 3) sqlite3_bind_text(stmt, 3, kParty, -1, nullptr);
  const std::size_t rows = bench::readAllRows(stmt);
  sqlite3_reset(stmt);
  return rows;
}

template <class Report>
void compare(benchmark::State& state, const std::string& plainSql, Report report) {
  bench::PlainComparison& f = fixture();
  const bench::Statement plain = f.prepare(plainSql);
  benchmark::DoNotOptimize(report(ReportQueries(f.db())));
  benchmark::DoNotOptimize(plainRead(plain.get()));
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(report(ReportQueries(f.db()))); },
      [&] { benchmark::DoNotOptimize(plainRead(plain.get())); });
  bench::setGoal(state, kGoal);
}

void BM_Commission(benchmark::State& state) {
  compare(state,
          "SELECT p.name, count(i.id), sum(i.subtotal_paise) FROM parties p JOIN invoices i ON "
          "i.referrer_id = p.id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date "
          "BETWEEN ?1 AND ?2 GROUP BY p.id",
          [](const ReportQueries& q) { return q.commissions(bench::kLargeYear); });
}
BENCHMARK(BM_Commission)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PartyHistoryWithProfit(benchmark::State& state) {
  compare(state,
          "SELECT i.invoice_date, i.type, i.number, i.status, i.total_paise, (SELECT count(*) "
          "FROM invoice_lines l WHERE l.invoice_id = i.id), (SELECT sum(a.amount_paise) FROM "
          "payment_allocations a WHERE a.invoice_id = i.id) FROM invoices i WHERE i.party_id = "
          "?3 AND i.invoice_date BETWEEN ?1 AND ?2 UNION ALL SELECT l.id, l.item_id, l.name, "
          "l.source_line_id, l.taxable_paise, l.qty_milli, l.total_paise FROM invoice_lines l "
          "JOIN invoices i ON i.id = l.invoice_id WHERE i.party_id = ?3 AND i.invoice_date "
          "BETWEEN ?1 AND ?2 UNION ALL SELECT paid_on, direction, mode, status, amount_paise, 0, "
          "0 FROM payments WHERE party_id = ?3 AND paid_on BETWEEN ?1 AND ?2 UNION ALL SELECT "
          "'balance', sum(debit_paise - credit_paise), sum(CASE WHEN entry_date < ?1 THEN "
          "debit_paise - credit_paise END), 0, 0, 0, 0 FROM ledger_entries WHERE party_id = ?3 "
          "AND entry_date <= ?2 UNION ALL SELECT m.id, m.item_id, m.kind, m.source_id, "
          "m.qty_delta_milli, m.occurred_on, 0 FROM stock_movements m WHERE m.occurred_on <= ?2 "
          "AND m.item_id IN (SELECT l.item_id FROM invoice_lines l JOIN invoices i ON i.id = "
          "l.invoice_id WHERE i.party_id = ?3 AND i.invoice_date BETWEEN ?1 AND ?2)",
          [](const ReportQueries& q) {
            return std::make_pair(
                q.partyHistory(kParty, bench::kLargeYear),
                q.partyBillProfits(bench::kLargeYear.to, bench::kLargeYear, kParty));
          });
}
BENCHMARK(BM_PartyHistoryWithProfit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SalesByBrand(benchmark::State& state) {
  compare(state,
          "SELECT it.brand, sum(CASE WHEN i.type = 'sale' THEN l.qty_milli ELSE -l.qty_milli "
          "END), sum(CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END) "
          "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN items it ON it.id = "
          "l.item_id WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
          "i.invoice_date BETWEEN ?1 AND ?2 GROUP BY it.brand",
          [](const ReportQueries& q) { return q.salesByBrand(bench::kLargeYear); });
}
BENCHMARK(BM_SalesByBrand)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SalesBySalesman(benchmark::State& state) {
  compare(state,
          "SELECT i.salesman_id, count(DISTINCT i.id), sum(l.taxable_paise) FROM invoice_lines l "
          "JOIN invoices i ON i.id = l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' "
          "AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY i.salesman_id",
          [](const ReportQueries& q) { return q.salesBySalesman(bench::kLargeYear); });
}
BENCHMARK(BM_SalesBySalesman)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExpiringWithoutBatches(benchmark::State& state) {
  compare(state,
          "SELECT i.name, b.number, b.expiry_on, (SELECT sum(m.qty_delta_milli) FROM "
          "stock_movements m WHERE m.batch_id = b.id) AS q FROM batches b JOIN items i ON i.id = "
          "b.item_id WHERE b.expiry_on <= ?2 AND q > 0 ORDER BY b.expiry_on",
          [](const ReportQueries& q) { return q.expiringStock(bench::kLargeYear.to); });
}
BENCHMARK(BM_ExpiringWithoutBatches)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
