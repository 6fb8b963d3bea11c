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
// The reports that cost their lines also have a costed plain side, timed between the two in
// each turn: the plain FIFO (support/plain_fifo.h) of the movements the report costs from
// (every item's for the brands and salesmen, the party's items' for its history), then the
// lines summed per group with their costs looked up; the party's also reads its plain rows
// other than the movements. Its figures are costed_plain_ms, costed_ratio and costed_met.
// Goal: each report at most 2 times its plain statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>

#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/plain_fifo.h"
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

// Binds the year's ends and the party as plainRead does and steps the lines of
// bench::costedGroups, their costs from `fifo`.
std::size_t costedRead(sqlite3_stmt* lines, const bench::PlainFifo& fifo) {
  sqlite3_reset(lines);
  sqlite3_bind_text(lines, 1, bench::kLargeYear.from.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(lines, 2, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_bind_parameter_count(lines) >= 3) sqlite3_bind_text(lines, 3, kParty, -1, nullptr);
  return bench::costedGroups(lines, fifo).size();
}

// A costed plain side: its run, given the plain connection's statements it prepares once.
using CostedPlain = std::function<std::size_t()>;

template <class Report>
void compare(benchmark::State& state, const std::string& plainSql, Report report,
             const CostedPlain& costed = {}) {
  bench::PlainComparison& f = fixture();
  const bench::Statement plain = f.prepare(plainSql);
  benchmark::DoNotOptimize(report(ReportQueries(f.db())));
  benchmark::DoNotOptimize(plainRead(plain.get()));
  if (costed) benchmark::DoNotOptimize(costed());
  double costedSeconds = 0;
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(report(ReportQueries(f.db()))); },
      [&] {
        if (!costed) return;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(costed());
        costedSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      },
      [&] { benchmark::DoNotOptimize(plainRead(plain.get())); });
  bench::setGoal(state, kGoal);
  if (!costed) return;
  const double costedMs = costedSeconds / static_cast<double>(state.iterations()) * 1000;
  state.counters["costed_plain_ms"] = costedMs;
  state.counters["costed_ratio"] = costedMs > 0 ? state.counters["layer_ms"] / costedMs : 0;
  state.counters["costed_met"] = state.counters["costed_ratio"] <= kGoal ? 1 : 0;
}

// The costed plain side of a report costed from every movement up to the year's end: the
// plain FIFO, then `linesSql` (a line's id, signed taxable value and group) summed per group.
CostedPlain costedFromTheWholeBook(const std::string& linesSql) {
  bench::PlainComparison& f = fixture();
  auto lines = std::make_shared<bench::Statement>(f.prepare(linesSql));
  auto movements = std::make_shared<bench::Statement>(f.prepare(bench::plainFifoSql()));
  return [lines, movements] {
    sqlite3_reset(movements->get());
    sqlite3_bind_text(movements->get(), 1, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
    return costedRead(lines->get(), bench::plainFifoOf(movements->get()));
  };
}

void BM_Commission(benchmark::State& state) {
  compare(state,
          "SELECT p.name, count(i.id), sum(i.subtotal_paise) FROM parties p JOIN invoices i ON "
          "i.referrer_id = p.id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date "
          "BETWEEN ?1 AND ?2 GROUP BY p.id",
          [](const ReportQueries& q) { return q.commissions(bench::kLargeYear); });
}
BENCHMARK(BM_Commission)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The party's costed plain side: its bills, lines, payments and balances as the plain side
// reads them, the plain FIFO of the movements of the items on its bills, and its sale lines
// summed per bill with their costs (found by the party: "+" keeps the type and date off the
// index of every sale of the year).
CostedPlain partyCostedPlain() {
  bench::PlainComparison& f = fixture();
  auto rows = std::make_shared<bench::Statement>(f.prepare(
      "SELECT i.invoice_date, i.type, i.number, i.status, i.total_paise, (SELECT count(*) FROM "
      "invoice_lines l WHERE l.invoice_id = i.id), (SELECT sum(a.amount_paise) FROM "
      "payment_allocations a WHERE a.invoice_id = i.id) FROM invoices i WHERE i.party_id = ?3 "
      "AND i.invoice_date BETWEEN ?1 AND ?2 UNION ALL SELECT l.id, l.item_id, l.name, "
      "l.source_line_id, l.taxable_paise, l.qty_milli, l.total_paise FROM invoice_lines l JOIN "
      "invoices i ON i.id = l.invoice_id WHERE i.party_id = ?3 AND i.invoice_date BETWEEN ?1 AND "
      "?2 UNION ALL SELECT paid_on, direction, mode, status, amount_paise, 0, 0 FROM payments "
      "WHERE party_id = ?3 AND paid_on BETWEEN ?1 AND ?2 UNION ALL SELECT 'balance', "
      "sum(debit_paise - credit_paise), sum(CASE WHEN entry_date < ?1 THEN debit_paise - "
      "credit_paise END), 0, 0, 0, 0 FROM ledger_entries WHERE party_id = ?3 AND entry_date <= "
      "?2"));
  // ?1 is the year's end (plainFifoSql's date), ?2 its start.
  auto movements = std::make_shared<bench::Statement>(f.prepare(bench::plainFifoSql(
      " AND m.item_id IN (SELECT l.item_id FROM invoice_lines l JOIN invoices i ON i.id = "
      "l.invoice_id WHERE i.party_id = ?3 AND i.invoice_date BETWEEN ?2 AND ?1)")));
  auto lines = std::make_shared<bench::Statement>(f.prepare(
      "SELECT l.id, l.taxable_paise, i.id FROM invoice_lines l JOIN invoices i ON i.id = "
      "l.invoice_id WHERE i.party_id = ?3 AND +i.type = 'sale' AND i.status = 'final' AND "
      "+i.invoice_date BETWEEN ?1 AND ?2"));
  return [rows, movements, lines] {
    const std::size_t read = plainRead(rows->get());
    sqlite3_stmt* m = movements->get();
    sqlite3_reset(m);
    sqlite3_bind_text(m, 1, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(m, 2, bench::kLargeYear.from.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(m, 3, kParty, -1, nullptr);
    return read + costedRead(lines->get(), bench::plainFifoOf(m));
  };
}

void BM_PartyHistoryWithProfit(benchmark::State& state) {
  compare(
      state,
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
        // As the party history report reads it: the history with its bills' figures.
        return q.partyHistory(kParty, bench::kLargeYear, {}, true);
      },
      partyCostedPlain());
}
BENCHMARK(BM_PartyHistoryWithProfit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SalesByBrand(benchmark::State& state) {
  compare(
      state,
      "SELECT it.brand, sum(CASE WHEN i.type = 'sale' THEN l.qty_milli ELSE -l.qty_milli "
      "END), sum(CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END) "
      "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN items it ON it.id = "
      "l.item_id WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
      "i.invoice_date BETWEEN ?1 AND ?2 GROUP BY it.brand",
      [](const ReportQueries& q) { return q.salesByBrand(bench::kLargeYear); },
      costedFromTheWholeBook(
          "SELECT l.id, CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise "
          "END, it.brand FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN "
          "items it ON it.id = l.item_id WHERE i.type IN ('sale', 'credit_note') AND i.status "
          "= 'final' AND i.invoice_date BETWEEN ?1 AND ?2"));
}
BENCHMARK(BM_SalesByBrand)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SalesBySalesman(benchmark::State& state) {
  compare(
      state,
      "SELECT i.salesman_id, count(DISTINCT i.id), sum(l.taxable_paise) FROM invoice_lines l "
      "JOIN invoices i ON i.id = l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' "
      "AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY i.salesman_id",
      [](const ReportQueries& q) { return q.salesBySalesman(bench::kLargeYear); },
      costedFromTheWholeBook(
          "SELECT l.id, l.taxable_paise, i.salesman_id FROM invoice_lines l JOIN invoices i ON "
          "i.id = l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND "
          "i.invoice_date BETWEEN ?1 AND ?2"));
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
