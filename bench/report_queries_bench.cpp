// The profit and stock reports over one year of a large business (support/large_business.h)
// through the report object, against SQL that computes the same figures on a second
// connection to the same file: each product's lots and sales laid end to end by window
// sums over its movements, every sale's FIFO cost as its overlap with the lots, the lots
// still held and their value, and a credit note's cost from the average purchase cost.
// (Every purchase here costs a whole number of paise per thousandth, so the SQL's shares
// need none of the book's rounding.) Both sides alternate in one run, each report with an
// empty FIFO cache as the report viewer has; the run stops unless both give the same
// figures. Goal: the report at most 1.5 times the SQL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoal = 1.5;
const char* const kBusinessId = "6b1f7d2e-3c4a-4d5e-9fa0-1b2c3d4e5f60";

bench::PlainComparison& fixture() {
  static bench::PlainComparison f("report_bench", kBusinessId, bench::fillLargeBusiness);
  return f;
}

// The movements up to ?1, each product's lots with where they start in its stock, and the
// quantity taken out of it.
const std::string kLots =
    "WITH mv AS (SELECT m.item_id AS item, m.occurred_on AS d, m.id AS id, m.source_id AS "
    "line, m.qty_delta_milli AS q, l.taxable_paise AS amt, (l.qty_milli * l.unit_size_milli + "
    "500) / 1000 AS lq FROM stock_movements m LEFT JOIN invoice_lines l ON l.id = m.source_id "
    "WHERE m.occurred_on <= ?1 AND m.kind NOT LIKE 'transfer%'), "
    "lots AS (SELECT item, q, amt * q / lq AS cost, sum(q) OVER (PARTITION BY item ORDER BY d, "
    "id ROWS UNBOUNDED PRECEDING) - q AS s FROM mv WHERE q > 0), "
    "outs AS (SELECT item, line, -q AS q, sum(-q) OVER (PARTITION BY item ORDER BY d, id ROWS "
    "UNBOUNDED PRECEDING) + q AS s FROM mv WHERE q < 0) ";

// Net sales and cost of goods of the sale bills and credit notes dated ?2 to ?1.
const std::string kPlainProfit =
    kLots +
    ", sold AS (SELECT o.line, sum((min(o.s + o.q, l.s + l.q) - max(o.s, l.s)) * l.cost / l.q) "
    "AS cost FROM outs o JOIN lots l ON l.item = o.item AND l.s < o.s + o.q AND o.s < l.s + "
    "l.q GROUP BY o.line), "
    "average AS (SELECT l.item_id AS item, (2 * sum(l.taxable_paise) * 1000 + sum((l.qty_milli "
    "* l.unit_size_milli + 500) / 1000)) / (2 * sum((l.qty_milli * l.unit_size_milli + 500) / "
    "1000)) AS unit "
    "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type = 'purchase' AND "
    "i.status = 'final' AND i.invoice_date <= ?1 GROUP BY l.item_id) "
    "SELECT sum(CASE i.type WHEN 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END) AS "
    "net, sum(CASE i.type WHEN 'sale' THEN s.cost ELSE -((2 * ((l.qty_milli * "
    "l.unit_size_milli + 500) / 1000) * a.unit + 1000) / 2000) END) AS cost FROM invoice_lines "
    "l JOIN invoices i ON i.id = l.invoice_id LEFT JOIN sold s ON s.line = l.id LEFT JOIN "
    "average a ON a.item = l.item_id WHERE i.type IN ('sale', 'credit_note') AND i.status = "
    "'final' AND i.invoice_date BETWEEN ?2 AND ?1";

// Every listed product with its stock on ?1, the value of its held lots and their unit cost.
const std::string kPlainStock =
    kLots +
    ", taken AS (SELECT item, sum(q) AS q FROM outs GROUP BY item), "
    "held AS (SELECT l.item, sum(l.q - max(0, min(l.q, coalesce(t.q, 0) - l.s))) AS q, "
    "sum((l.q - max(0, min(l.q, coalesce(t.q, 0) - l.s))) * l.cost / l.q) AS value FROM lots l "
    "LEFT JOIN taken t ON t.item = l.item GROUP BY l.item) "
    "SELECT i.id, i.name, i.unit, i.category, i.brand, i.low_stock_milli, i.parent_item_id, "
    "coalesce(st.q, 0) AS stock, CASE WHEN st.q > 0 THEN h.value END AS value, CASE WHEN h.q > "
    "0 THEN (2 * h.value * 1000 + h.q) / (2 * h.q) END AS unit_cost FROM items i LEFT JOIN "
    "(SELECT m.item_id, sum(m.qty_delta_milli) AS q FROM stock_movements m WHERE m.occurred_on "
    "<= ?1 GROUP BY m.item_id) st ON st.item_id = i.id LEFT JOIN held h ON h.item = i.id WHERE "
    "i.deleted_at IS NULL AND i.track_stock = 1 AND i.option_1 IS NULL ORDER BY i.name COLLATE "
    "NOCASE";

void bindYear(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_bind_parameter_count(stmt) > 1) {
    sqlite3_bind_text(stmt, 2, bench::kLargeYear.from.c_str(), -1, SQLITE_TRANSIENT);
  }
}

struct PlainProfit {
  std::int64_t net = 0;
  std::int64_t cost = 0;
};

PlainProfit plainProfit(sqlite3_stmt* stmt) {
  bindYear(stmt);
  PlainProfit out;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    out.net = sqlite3_column_int64(stmt, 0);
    out.cost = sqlite3_column_int64(stmt, 1);
  }
  sqlite3_reset(stmt);
  return out;
}

struct StockTotals {
  std::size_t rows = 0;
  std::int64_t stock = 0;
  std::int64_t value = 0;
  std::int64_t unitCosts = 0;
};

// Reads every column of every row, as the report reads its rows, and sums the figures.
StockTotals plainStock(sqlite3_stmt* stmt) {
  bindYear(stmt);
  StockTotals out;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++out.rows;
    for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    out.stock += sqlite3_column_int64(stmt, 7);
    out.value += sqlite3_column_int64(stmt, 8);
    out.unitCosts += sqlite3_column_int64(stmt, 9);
  }
  sqlite3_reset(stmt);
  return out;
}

StockTotals stockTotals(const std::vector<StockRow>& rows) {
  StockTotals out;
  for (const StockRow& r : rows) {
    ++out.rows;
    out.stock += r.stockMilli;
    out.value += r.valuePaise().value_or(0);
    out.unitCosts += r.unitCostPaise.value_or(0);
  }
  return out;
}

void BM_ProfitReportOverSql(benchmark::State& state) {
  bench::PlainComparison& f = fixture();
  const bench::Statement plain = f.prepare(kPlainProfit);
  const ProfitReport first = ReportQueries(f.db()).profit(bench::kLargeYear);
  const PlainProfit expected = plainProfit(plain.get());
  if (!first.unknownCostLines.empty() || first.netSalesPaise != expected.net ||
      first.costOfGoodsPaise != expected.cost) {
    state.SkipWithError("the report and the SQL disagree");
    return;
  }
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(ReportQueries(f.db()).profit(bench::kLargeYear)); },
      [&] { benchmark::DoNotOptimize(plainProfit(plain.get())); });
  bench::setGoal(state, kGoal);
  state.counters["cost_of_goods"] = static_cast<double>(first.costOfGoodsPaise);
}
BENCHMARK(BM_ProfitReportOverSql)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StockReportOverSql(benchmark::State& state) {
  bench::PlainComparison& f = fixture();
  const bench::Statement plain = f.prepare(kPlainStock);
  const StockTotals first = stockTotals(ReportQueries(f.db()).stock(bench::kLargeYear.to));
  const StockTotals expected = plainStock(plain.get());
  if (first.rows != static_cast<std::size_t>(bench::kLargeProducts) ||
      first.rows != expected.rows || first.stock != expected.stock ||
      first.value != expected.value || first.unitCosts != expected.unitCosts) {
    state.SkipWithError("the report and the SQL disagree");
    return;
  }
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(ReportQueries(f.db()).stock(bench::kLargeYear.to)); },
      [&] { benchmark::DoNotOptimize(plainStock(plain.get())); });
  bench::setGoal(state, kGoal);
  state.counters["stock_value"] = static_cast<double>(first.value);
}
BENCHMARK(BM_StockReportOverSql)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
