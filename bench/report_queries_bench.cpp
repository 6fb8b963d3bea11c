// The profit and stock reports over one year of a large business (100,000 sale bills of
// two lines each, 5,000 products bought in 10,000 purchase lines), through the report
// object, against a plain SQLite baseline: the same bulk reads (stock movements, sold
// lines, average and typed costs, stock per product) stepped on a second connection to
// the same file, with no costing. The counter "ratio" is the report's time over the plain
// time (layer_ms over plain_ms); each report run starts with an empty FIFO cache, as the report
// viewer does.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/reports/report_queries.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr int kBills = 100'000;
constexpr int kProducts = 5'000;
constexpr int kPurchaseLines = 10'000;
const char* const kBusinessId = "6b1f7d2e-3c4a-4d5e-9fa0-1b2c3d4e5f60";
const DateRange kYear{"2023-04-01", "2024-03-31"};

// Written with set-based inserts; sales follow purchases of the same day, so every
// product stays in stock.
void fill(AppDatabase& db) {
  const std::string n = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ";
  const std::string day = "date('2023-04-01', '+' || ((x - 1) * 365 / ";
  db.transaction([&] {
    db.execute(
        "INSERT INTO business (id, name, gst_mode, multi_firm, multi_godown, field_hlcs) VALUES "
        "('biz', 'Bench Stores', 'regular', 0, 0, '{}')");
    db.execute(
        "INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('s1', 'INV', 'd')");
    db.execute(n + std::to_string(kProducts) +
               ") INSERT INTO items (id, name, unit, track_stock, purchase_price_paise, "
               "field_hlcs) SELECT 'i' || x, 'Product ' || x, 'pcs', 1, 5000 + x, '{}' FROM n");
    // Purchases: two lines per purchase bill, each product bought twice in the year.
    db.execute(n + std::to_string(kPurchaseLines / 2) +
               ") INSERT INTO invoices (id, type, series_id, number, status, invoice_date, "
               "subtotal_paise, cgst_paise, sgst_paise, igst_paise, round_off_paise, "
               "total_paise, finalized_at, version) SELECT 'pb' || x, 'purchase', 's1', "
               "1000000 + x, 'final', " +
               day + std::to_string(kPurchaseLines / 2) +
               ") || ' days'), 0, 0, 0, 0, 0, 0, 1680000000 + x, 1 FROM n");
    db.execute(n + std::to_string(kPurchaseLines) +
               ") INSERT INTO invoice_lines (id, invoice_id, item_id, position, name, unit, "
               "qty_milli, unit_size_milli, unit_price_paise, discount_paise, "
               "price_includes_tax, tax_rate_bp, taxable_paise, cgst_paise, sgst_paise, "
               "igst_paise, total_paise) SELECT 'pl' || x, 'pb' || ((x + 1) / 2), 'i' || (1 + "
               "(x - 1) % " +
               std::to_string(kProducts) +
               "), x % 2, 'Product', 'pcs', 100000, 1000, 5000, 0, 0, 0, 500000, 0, 0, 0, "
               "500000 FROM n");
    db.execute(n + std::to_string(kBills) +
               ") INSERT INTO invoices (id, type, series_id, number, status, invoice_date, "
               "subtotal_paise, cgst_paise, sgst_paise, igst_paise, round_off_paise, "
               "total_paise, finalized_at, version) SELECT 'b' || x, 'sale', 's1', x, 'final', " +
               day + std::to_string(kBills) +
               ") || ' days'), 16000, 0, 0, 0, 0, 16000, 1680000000 + x, 1 FROM n");
    db.execute(n + std::to_string(2 * kBills) +
               ") INSERT INTO invoice_lines (id, invoice_id, item_id, position, name, unit, "
               "qty_milli, unit_size_milli, unit_price_paise, discount_paise, "
               "price_includes_tax, tax_rate_bp, taxable_paise, cgst_paise, sgst_paise, "
               "igst_paise, total_paise) SELECT 'l' || x, 'b' || ((x + 1) / 2), 'i' || (1 + (x "
               "* 7) % " +
               std::to_string(kProducts) +
               "), x % 2, 'Product', 'pcs', 1000 + (x % 3) * 1000, 1000, 8000, 0, 0, 0, 8000, 0, "
               "0, 0, 8000 FROM n");
    db.execute(
        "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, source_id, "
        "occurred_on) SELECT 'm' || l.id, l.item_id, CASE i.type WHEN 'sale' THEN -l.qty_milli "
        "ELSE l.qty_milli END, CASE i.type WHEN 'sale' THEN 'invoice' ELSE 'purchase' END, "
        "l.id, i.invoice_date FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id");
  });
}

using bench::Statement;

struct Fixture {
  bench::PlainComparison file{"report_bench", kBusinessId, fill};

  // Every statement `read` runs whose text holds one of the markers: the bulk reads.
  template <class F>
  std::vector<Statement> bulkReadsOf(F&& read, const std::vector<std::string>& markers) {
    std::vector<Statement> out;
    for (const std::string& sql : file.statementsOf(std::forward<F>(read))) {
      if (std::any_of(markers.begin(), markers.end(),
                      [&](const std::string& m) { return sql.find(m) != std::string::npos; })) {
        out.push_back(file.prepare(sql));
      }
    }
    return out;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Binds the period's ends (or the last day alone, for one parameter or "?1") and reads
// every row.
std::size_t plainRows(sqlite3_stmt* stmt) {
  const int params = sqlite3_bind_parameter_count(stmt);
  const bool single = params == 1 || std::string(sqlite3_sql(stmt)).find("?1") != std::string::npos;
  std::vector<std::string> args;
  for (int k = 1; k <= params; ++k) args.push_back(single || k == 2 ? kYear.to : kYear.from);
  bench::bindTexts(stmt, args);
  return bench::readAllRows(stmt);
}

template <class Report>
void compare(benchmark::State& state, Report report, const std::vector<Statement>& plain) {
  bench::compareToPlain(state, report, [&] {
    std::size_t rows = 0;
    for (const Statement& stmt : plain) rows += plainRows(stmt.get());
    benchmark::DoNotOptimize(rows);
  });
  state.counters["plain_reads"] = static_cast<double>(plain.size());
}

// Markers of the bulk reads: the movements of the FIFO book, the sold lines, the average
// and typed costs, and the stock per product.
const std::vector<std::string> kProfitReads = {"AS plq", "AS t FROM invoice_lines",
                                               "HAVING sum(q) > 0", "AS unit FROM items"};
const std::vector<std::string> kStockReads = {"AS plq", "AS stock FROM items"};

void BM_ProfitReportOverPlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  const auto plain = f.bulkReadsOf([&] { ReportQueries(f.file.db()).profit(kYear); }, kProfitReads);
  compare(
      state,
      [&] {
        const ProfitReport report = ReportQueries(f.file.db()).profit(kYear);
        if (report.netSalesPaise <= 0) state.SkipWithError("no sales");
        if (!report.unknownCostLines.empty()) state.SkipWithError("unknown costs");
      },
      plain);
}
BENCHMARK(BM_ProfitReportOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StockReportOverPlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  const auto plain =
      f.bulkReadsOf([&] { ReportQueries(f.file.db()).stock(kYear.to); }, kStockReads);
  compare(
      state,
      [&] {
        const auto rows = ReportQueries(f.file.db()).stock(kYear.to);
        if (rows.size() != static_cast<std::size_t>(kProducts)) {
          state.SkipWithError("expected every product");
        }
      },
      plain);
}
BENCHMARK(BM_StockReportOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
