// The profit and stock reports over one year of a large business of purchases and sales
// only (support/large_business.h) through the report object, against SQL on a second
// connection to the same file that computes the same FIFO figures set-wise: a window sum
// gives each purchase lot the quantity bought before it, and an item's cost of goods sold
// (or the value it still holds) is the sum over its lots of min(lot, max(0, sold - before))
// at the lot's unit cost. With purchases and sales only, taking the sold total out of the
// lots oldest first is what the replay of every sale does. (Every purchase here costs a
// whole number of paise per thousandth, so the SQL's shares need none of the book's
// rounding.) Both sides alternate in one run, each report with an empty FIFO cache as the
// report viewer has; the run stops unless both give the same figures, to the paisa.
// Goal: the report at most 1.5 times the SQL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoal = 1.5;
const char* const kBusinessId = "6b1f7d2e-3c4a-4d5e-9fa0-1b2c3d4e5f60";

bench::PlainComparison& fixture() {
  static bench::PlainComparison f("report_bench", kBusinessId, bench::fillLargePurchasesAndSales);
  return f;
}

// Each product's purchase lots up to ?1 with their unit cost and the quantity bought
// before each, and what was sold of it up to ?1 and before ?2.
const std::string kLots =
    "WITH lots AS (SELECT m.item_id AS item, m.qty_delta_milli AS q, l.taxable_paise * 1000 "
    "/ ((l.qty_milli * l.unit_size_milli + 500) / 1000) AS unit, sum(m.qty_delta_milli) OVER "
    "(PARTITION BY m.item_id ORDER BY m.occurred_on, m.id ROWS UNBOUNDED PRECEDING) - "
    "m.qty_delta_milli AS before FROM stock_movements m JOIN invoice_lines l ON l.id = "
    "m.source_id WHERE m.occurred_on <= ?1 AND m.qty_delta_milli > 0), "
    "sold AS (SELECT item_id AS item, sum(-qty_delta_milli) AS total, sum(CASE WHEN "
    "occurred_on < ?2 THEN -qty_delta_milli ELSE 0 END) AS early FROM stock_movements WHERE "
    "occurred_on <= ?1 AND qty_delta_milli < 0 GROUP BY item_id) ";

// Net sales of the sale bills dated ?2 to ?1 and their cost of goods: what the lots gave
// up to the sold total less what they had given before the period.
const std::string kPlainProfit =
    kLots +
    "SELECT (SELECT sum(l.taxable_paise) FROM invoice_lines l JOIN invoices i ON i.id = "
    "l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date BETWEEN ?2 "
    "AND ?1) AS net, (SELECT sum((min(t.q, max(0, s.total - t.before)) - min(t.q, max(0, "
    "s.early - t.before))) * t.unit / 1000) FROM lots t JOIN sold s ON s.item = t.item) AS cost";

// Every listed product with its stock on ?1 (what was bought less what was sold), the value
// of its held lots and their unit cost.
const std::string kPlainStock =
    kLots +
    ", held AS (SELECT t.item, sum(t.q) AS bought, sum(t.q - min(t.q, max(0, coalesce(s.total, "
    "0) - t.before))) AS q, sum((t.q - min(t.q, max(0, coalesce(s.total, 0) - t.before))) * "
    "t.unit / 1000) AS value FROM lots t LEFT JOIN sold s ON s.item = t.item GROUP BY t.item) "
    "SELECT i.id, i.name, i.unit, i.category, i.brand, i.low_stock_milli, i.parent_item_id, "
    "coalesce(h.bought, 0) - coalesce(s.total, 0) AS stock, CASE WHEN coalesce(h.bought, 0) > "
    "coalesce(s.total, 0) THEN h.value END AS value, CASE WHEN h.q > 0 THEN (2 * h.value * 1000 "
    "+ h.q) / (2 * h.q) END AS unit_cost FROM items i LEFT JOIN held h ON h.item = i.id LEFT "
    "JOIN sold s ON s.item = i.id WHERE i.deleted_at IS NULL AND i.track_stock = 1 AND "
    "i.option_1 IS NULL ORDER BY i.name COLLATE NOCASE";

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
    std::printf(
        "profit: the report gives net sales %lld and cost of goods %lld paise (%zu lines of "
        "unknown cost), the SQL %lld and %lld\n",
        static_cast<long long>(first.netSalesPaise), static_cast<long long>(first.costOfGoodsPaise),
        first.unknownCostLines.size(), static_cast<long long>(expected.net),
        static_cast<long long>(expected.cost));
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
    std::printf(
        "stock: the report gives %zu rows, stock %lld, value %lld, unit costs %lld; the SQL "
        "%zu, %lld, %lld, %lld\n",
        first.rows, static_cast<long long>(first.stock), static_cast<long long>(first.value),
        static_cast<long long>(first.unitCosts), expected.rows,
        static_cast<long long>(expected.stock), static_cast<long long>(expected.value),
        static_cast<long long>(expected.unitCosts));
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
