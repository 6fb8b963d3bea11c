// The GST report for one year of a large business (100,000 sale bills of two lines each,
// a thousand credit notes and purchases), through the report object on a business file
// with its worker, against the same statements with the same values stepped straight on a
// second SQLite connection, reading every column but doing none of the per-line sorting.
// The counter "ratio" is the report's time over the plain time; goal: at most 1.5.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr int kBills = 100'000;
constexpr int kNotes = 1'000;
constexpr int kParties = 5'000;
const char* const kBusinessId = "6b1f7d2e-3c4a-4d6e-9fa0-1b2c3d4e5f60";
const DateRange kYear{"2024-04-01", "2025-03-31"};

// Written once with set-based inserts. Every tenth party is registered (those ending in 3); every
// seventh bill goes to another state, and every hundredth of those is above the B2C-large limit.
void fill(AppDatabase& db) {
  const std::string n = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ";
  db.transaction([&] {
    bench::fillShopAndParties(db, kParties);
    db.execute(n + std::to_string(kBills) +
               ") INSERT INTO invoices (id, type, series_id, number, status, party_id, "
               "invoice_date, place_of_supply, subtotal_paise, cgst_paise, sgst_paise, "
               "igst_paise, round_off_paise, total_paise, finalized_at, version) SELECT 'b' || "
               "x, 'sale', 's1', x, CASE WHEN x % 500 = 0 THEN 'cancelled' ELSE 'final' END, "
               "'p' || (x % " +
               std::to_string(kParties) + "), date('2024-04-01', '+' || (x * 365 / " +
               std::to_string(kBills + 1) +
               ") || ' days'), CASE WHEN x % 7 = 0 THEN '29' END, 150000, 0, 0, 0, 0, "
               "CASE WHEN x % 700 = 0 THEN 12000000 ELSE 168500 END, 1700000000 + x, 1 FROM n");
    db.execute(
        "INSERT INTO invoice_lines (id, invoice_id, position, name, hsn_sac, unit, qty_milli, "
        "unit_size_milli, unit_price_paise, discount_paise, price_includes_tax, tax_rate_bp, "
        "taxable_paise, cgst_paise, sgst_paise, igst_paise, total_paise) SELECT id || '-1', id, "
        "1, 'Rice', '1006', 'kg', 5000, 1000, 20000, 0, 0, 500, 100000, CASE WHEN "
        "place_of_supply IS NULL THEN 2500 ELSE 0 END, CASE WHEN place_of_supply IS NULL THEN "
        "2500 ELSE 0 END, CASE WHEN place_of_supply IS NULL THEN 0 ELSE 5000 END, 105000 FROM "
        "invoices WHERE type = 'sale'");
    db.execute(
        "INSERT INTO invoice_lines (id, invoice_id, position, name, hsn_sac, unit, qty_milli, "
        "unit_size_milli, unit_price_paise, discount_paise, price_includes_tax, tax_rate_bp, "
        "taxable_paise, cgst_paise, sgst_paise, igst_paise, total_paise) SELECT id || '-2', id, "
        "2, 'Soap', '3401', 'pcs', 2000, 1000, 25000, 0, 0, 1800, 50000, CASE WHEN "
        "place_of_supply IS NULL THEN 4500 ELSE 0 END, CASE WHEN place_of_supply IS NULL THEN "
        "4500 ELSE 0 END, CASE WHEN place_of_supply IS NULL THEN 0 ELSE 9000 END, 59000 FROM "
        "invoices WHERE type = 'sale'");
    db.execute(n + std::to_string(kNotes) +
               ") INSERT INTO invoices (id, type, series_id, number, status, party_id, "
               "invoice_date, place_of_supply, source_document_id, subtotal_paise, cgst_paise, "
               "sgst_paise, igst_paise, round_off_paise, total_paise, finalized_at, version) "
               "SELECT 'c' || x, 'credit_note', 's2', x, 'final', i.party_id, i.invoice_date, "
               "i.place_of_supply, i.id, 50000, 0, 0, 0, 0, 59000, 1800000000 + x, 1 FROM n "
               "JOIN invoices i ON i.id = 'b' || (x * 97)");
    db.execute(
        "INSERT INTO invoice_lines (id, invoice_id, position, name, hsn_sac, unit, qty_milli, "
        "unit_size_milli, unit_price_paise, discount_paise, price_includes_tax, tax_rate_bp, "
        "taxable_paise, cgst_paise, sgst_paise, igst_paise, total_paise) SELECT id || '-1', id, "
        "1, 'Soap', '3401', 'pcs', 2000, 1000, 25000, 0, 0, 1800, 50000, 4500, 4500, 0, 59000 "
        "FROM invoices WHERE type = 'credit_note'");
    db.execute(n + std::to_string(kNotes) +
               ") INSERT INTO invoices (id, type, series_id, number, status, invoice_date, "
               "tax_in_cost, subtotal_paise, cgst_paise, sgst_paise, igst_paise, "
               "round_off_paise, total_paise, finalized_at, version) SELECT 'q' || x, "
               "'purchase', 's3', x, 'final', date('2024-04-01', '+' || (x % 365) || ' days'), "
               "x % 5 = 0, 1000000, 90000, 90000, 0, 0, 1180000, 1900000000 + x, 1 FROM n");
  });
}

using bench::Statement;

bench::PlainComparison& fixture() {
  static bench::PlainComparison f("gst_report_bench", kBusinessId, fill);
  return f;
}

// Binds the report's values by count (state, from, to; from, to; none) and reads every row.
std::size_t plainRows(sqlite3_stmt* stmt) {
  const int count = sqlite3_bind_parameter_count(stmt);
  std::vector<std::string> args;
  if (count == 3) args = {"27", kYear.from, kYear.to};
  if (count == 2) args = {kYear.from, kYear.to};
  if (count == 1) args = {"x"};
  bench::bindTexts(stmt, args);
  return bench::readAllRows(stmt);
}

void BM_GstReportYearOverPlainSqlite(benchmark::State& state) {
  bench::PlainComparison& f = fixture();
  ReportQueries reports(f.db());
  GstReport first;
  const auto statements = f.statementsOf([&] { first = reports.gst(kYear); });
  if (first.hsn.size() != 2 || first.b2b.empty() || first.b2cLarge.empty()) {
    state.SkipWithError("unexpected report");
    return;
  }
  std::vector<Statement> plain;
  for (const auto& sql : statements) plain.push_back(f.prepare(sql));
  std::size_t plainLines = 0;
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(reports.gst(kYear)); },
      [&] {
        plainLines = 0;
        for (const auto& stmt : plain) plainLines += plainRows(stmt.get());
      });
  state.counters["rows"] = static_cast<double>(plainLines);
  bench::setGoal(state, 1.5);
}
BENCHMARK(BM_GstReportYearOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
