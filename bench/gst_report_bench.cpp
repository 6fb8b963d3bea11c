// The GST report for one year of a large business (100,000 sale bills of two lines each,
// a thousand credit notes and purchases), through the report object on a business file
// with its worker, against the same statements with the same values stepped straight on a
// second SQLite connection, reading every column but doing none of the per-line sorting,
// and against SQL that computes the same sections (goal: at most 1.5 times). The counter
// "ratio" is the report's time over the other side's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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

// Binds the report's values by count (state, from, to; from, to, or the start of the year and
// of the next for the documents' read of the financial year; none) and reads every row.
std::size_t plainRows(sqlite3_stmt* stmt) {
  const int count = sqlite3_bind_parameter_count(stmt);
  const bool financialYear =
      std::string_view(sqlite3_sql(stmt)).find("invoice_date < ?") != std::string_view::npos;
  std::vector<std::string> args;
  if (count == 3) args = {"27", kYear.from, kYear.to};
  if (count == 2) args = {kYear.from, kYear.to};
  if (count == 2 && financialYear) args = {kYear.from, "2025-04-01"};
  if (count == 1) args = {"x"};
  bench::bindTexts(stmt, args);
  return bench::readAllRows(stmt);
}

void BM_GstReportYearOverPlainSqlite(benchmark::State& state) {
  bench::PlainComparison& f = fixture();
  ReportQueries reports(f.db());
  GstReport first;
  const auto statements = f.statementsOf([&] { first = reports.gst(kYear); });
  // Two codes, each summed apart for supplies taxed with IGST and with CGST and SGST.
  if (first.hsn.size() != 4 || first.b2b.empty() || first.b2cLarge.empty()) {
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
}
BENCHMARK(BM_GstReportYearOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

// One statement over the period's lines (?1 the shop's state, ?2 and ?3 the period), made
// once: a row per section line, by kind, section (1 B2B or registered notes, 2 B2C large or
// unregistered notes, 3 B2C small with notes taken off), bill number or place, and rate;
// then a row per HSN line (kind "hsn"; IGST supplies apart from the others), notes taken off.
const std::string kSections =
    "WITH t AS MATERIALIZED (SELECT i.type AS type, s.prefix || '-' || printf('%04d', "
    "i.number) AS number, coalesce(i.place_of_supply, ?1) AS place, coalesce(p.gstin, '') <> '' "
    "AS registered, CASE i.type WHEN 'sale' THEN i.total_paise ELSE coalesce(o.total_paise, 0) "
    "END AS bill_total, l.tax_rate_bp AS rate, l.taxable_paise AS taxable, l.igst_paise AS "
    "igst, l.cgst_paise AS cgst, l.sgst_paise AS sgst, coalesce(l.hsn_sac, '') AS hsn, l.unit AS "
    "unit, l.qty_milli AS qty, l.total_paise AS total, CASE i.type WHEN 'sale' THEN 1 ELSE -1 "
    "END AS sign FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN "
    "invoice_series s ON s.id = i.series_id LEFT JOIN invoices o ON o.id = "
    "i.source_document_id LEFT JOIN parties p ON p.id = i.party_id WHERE i.type IN ('sale', "
    "'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?2 AND ?3), "
    "u AS (SELECT *, CASE WHEN registered THEN 1 WHEN place <> '' AND ?1 <> '' AND place <> ?1 "
    "AND bill_total > 10000000 THEN 2 ELSE 3 END AS section FROM t) "
    "SELECT CASE WHEN section = 3 THEN 'sale' ELSE type END AS kind, section, CASE section WHEN "
    "3 THEN place ELSE number END AS k, rate, sum(CASE section WHEN 3 THEN sign ELSE 1 END * "
    "taxable) AS taxable, sum(CASE section WHEN 3 THEN sign ELSE 1 END * igst) AS igst, "
    "sum(CASE section WHEN 3 THEN sign ELSE 1 END * cgst) AS cgst, sum(CASE section WHEN 3 THEN "
    "sign ELSE 1 END * sgst) AS sgst, sum(CASE WHEN rate > 0 THEN sign * taxable END) AS "
    "output_taxable FROM u GROUP BY kind, section, k, rate "
    "UNION ALL SELECT 'hsn', 0, hsn || '|' || unit, rate, sum(sign * taxable), sum(sign * qty), "
    "sum(sign * total), 0, 0 FROM t GROUP BY hsn, unit, rate, igst <> 0";

struct SqlFigures {
  std::size_t sectionLines[2][3] = {};  // [sale, credit_note][section]
  std::int64_t b2bTaxable = 0;
  std::int64_t outputTaxable = 0;
  std::size_t hsnLines = 0;
  std::int64_t hsnTaxable = 0;
  bool operator==(const SqlFigures&) const = default;
};

SqlFigures sqlFigures(sqlite3_stmt* sections, const std::vector<Statement>& others) {
  SqlFigures out;
  bench::bindTexts(sections, {"27", kYear.from, kYear.to});
  while (sqlite3_step(sections) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_text(sections, 2));
    const std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(sections, 0)));
    if (kind == "hsn") {
      ++out.hsnLines;
      out.hsnTaxable += sqlite3_column_int64(sections, 4);
      continue;
    }
    const bool note = kind == "credit_note";
    const int section = sqlite3_column_int(sections, 1);
    ++out.sectionLines[note ? 1 : 0][section - 1];
    if (!note && section == 1) out.b2bTaxable += sqlite3_column_int64(sections, 4);
    out.outputTaxable += sqlite3_column_int64(sections, 8);
  }
  for (const auto& stmt : others) plainRows(stmt.get());
  return out;
}

SqlFigures reportFigures(const GstReport& r) {
  SqlFigures out;
  out.sectionLines[0][0] = r.b2b.size();
  out.sectionLines[0][1] = r.b2cLarge.size();
  out.sectionLines[0][2] = r.b2cSmall.size();
  out.sectionLines[1][0] = r.creditNotesRegistered.size();
  out.sectionLines[1][1] = r.creditNotesUnregistered.size();
  for (const GstLine& l : r.b2b) out.b2bTaxable += l.amounts.taxablePaise;
  out.outputTaxable = r.output.taxablePaise;
  out.hsnLines = r.hsn.size();
  for (const HsnLine& l : r.hsn) out.hsnTaxable += l.amounts.taxablePaise;
  return out;
}

// The report against SQL that sorts the same lines into the same sections and sums them,
// with the report's own reads of the input tax credit and the documents. The SQL
// makes none of the upload checks, which the report does as well. Goal: 1.5 times.
void BM_GstReportYearOverSql(benchmark::State& state) {
  bench::PlainComparison& f = fixture();
  ReportQueries reports(f.db());
  GstReport first;
  std::vector<Statement> others;
  for (const auto& sql : f.statementsOf([&] { first = reports.gst(kYear); })) {
    // The input tax credit's and the documents' reads (the series and the repeated numbers).
    if (sql.find("tax_in_cost = 0") != std::string::npos ||
        sql.find("i.status AS status") != std::string::npos) {
      others.push_back(f.prepare(sql));
    }
  }
  const Statement sections = f.prepare(kSections);
  if (others.size() != 2 || sqlFigures(sections.get(), others) != reportFigures(first)) {
    state.SkipWithError("the report and the SQL disagree");
    return;
  }
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(reports.gst(kYear)); },
      [&] { benchmark::DoNotOptimize(sqlFigures(sections.get(), others)); });
  bench::setGoal(state, 1.5);
}
BENCHMARK(BM_GstReportYearOverSql)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
