// The screens' two hot reads on a large business (100,000 bills, 20,000 parties, a
// payment on every other bill): the 200 newest sale bills and one party's statement,
// through the query layer on a business file with its worker, against the same SQL with
// the same values stepped straight on a second SQLite connection to the same file. The
// counter "ratio" of BM_*OverPlainSqlite is the layer's time over the plain time.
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
#include "data/repositories/queries/queries.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr int kBills = 100'000;
constexpr int kParties = 20'000;
const char* const kBusinessId = "5a0e6c1d-2b3f-4c5d-8e9f-0a1b2c3d4e5f";

// The business is written once with set-based inserts, so making it takes about a second.
void fill(AppDatabase& db) {
  const std::string n = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ";
  db.transaction([&] {
    db.execute(
        "INSERT INTO business (id, name, gst_mode, multi_firm, multi_godown, field_hlcs) VALUES "
        "('biz', 'Bench Stores', 'regular', 0, 0, '{}')");
    db.execute(
        "INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('s1', 'INV', 'd')");
    db.execute(n + std::to_string(kParties) +
               ") INSERT INTO parties (id, name, type, field_hlcs) SELECT 'p' || x, 'Party ' || x, "
               "'customer', '{}' FROM n");
    db.execute(n + std::to_string(kBills) +
               ") INSERT INTO invoices (id, type, series_id, number, status, party_id, "
               "invoice_date, subtotal_paise, cgst_paise, sgst_paise, igst_paise, "
               "round_off_paise, total_paise, finalized_at, version) SELECT 'b' || x, 'sale', "
               "'s1', x, 'final', 'p' || (x % " +
               std::to_string(kParties) +
               "), date('2023-04-01', '+' || (x / 200) || ' days'), 100000 + x, 9000, 9000, 0, "
               "0, 118000 + x, 1680000000 + x * 60, 1 FROM n");
    db.execute(n + std::to_string(kBills / 2) +
               ") INSERT INTO payments (id, party_id, direction, mode, amount_paise, "
               "discount_paise, tds_paise, tcs_paise, paid_on, version, with_bill, status) "
               "SELECT 'pay' || x, 'p' || ((2 * x) % " +
               std::to_string(kParties) +
               "), 'in', 'cash', 50000, 0, 0, 0, date('2023-04-01', '+' || (2 * x / 200) || ' "
               "days'), 1, 0, 'active' FROM n");
    db.execute(n + std::to_string(kBills / 2) +
               ") INSERT INTO payment_allocations (id, payment_id, invoice_id, amount_paise) "
               "SELECT 'a' || x, 'pay' || x, 'b' || (2 * x), 50000 FROM n");
    db.execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
        "entry_date, debit_paise, credit_paise) SELECT 'e' || id, 'j' || id, 'invoice', id, "
        "'receivables', party_id, invoice_date, total_paise, 0 FROM invoices");
    db.execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
        "entry_date, debit_paise, credit_paise) SELECT 'e' || id, 'j' || id, 'payment', id, "
        "'receivables', party_id, paid_on, 0, amount_paise FROM payments");
  });
}

using bench::Statement;

struct Fixture {
  bench::PlainComparison file{"queries_bench", kBusinessId, fill};
  // The same file on a direct connection that works on the calling thread: the layer's
  // own cost without the hand-off to the business file's worker.
  std::unique_ptr<AppDatabase> direct = openDatabaseFile(file.file());
  AppDatabase& db() { return file.db(); }

  ~Fixture() { direct->close(); }

  // The last query `read` runs through the layer, prepared on the raw connection; the
  // BEGIN and COMMIT of the layer's read transaction around it are left out.
  template <class F>
  Statement plainOf(F&& read) {
    const auto statements = file.statementsOf(std::forward<F>(read));
    const auto query = std::find_if(statements.rbegin(), statements.rend(), [](const auto& sql) {
      return sql.rfind("SELECT", 0) == 0 || sql.rfind("WITH", 0) == 0;
    });
    return file.prepare(query == statements.rend() ? std::string() : *query);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::size_t plainRows(sqlite3_stmt* stmt, const std::vector<std::string>& args) {
  bench::bindTexts(stmt, args);
  return bench::readAllRows(stmt);
}

void BM_NewestBillsOverPlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  Queries q(f.db());
  const Statement plain = f.plainOf([&] { q.bills().now(); });
  bench::compareToPlain(
      state,
      [&] {
        const auto bills = q.bills().now();
        if (bills.size() != 200) state.SkipWithError("expected 200 bills");
      },
      [&] {
        if (plainRows(plain.get(), {"sale"}) != 200) state.SkipWithError("expected 200 rows");
      });
}
BENCHMARK(BM_NewestBillsOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PartyStatementOverPlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  Queries q(f.db());
  const std::string party = "p1234";
  const Statement plain = f.plainOf([&] { q.statement(party).now(); });
  bench::compareToPlain(
      state,
      [&] {
        const auto rows = q.statement(party).now();
        if (rows.empty()) state.SkipWithError("empty statement");
      },
      [&] {
        if (plainRows(plain.get(), {party}) == 0) state.SkipWithError("empty statement");
      });
}
BENCHMARK(BM_PartyStatementOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PartyStatementDirectOverPlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  Queries q(*f.direct);
  const std::string party = "p1234";
  const Statement plain = f.plainOf([&] { Queries(f.db()).statement(party).now(); });
  bench::compareToPlain(
      state, [&] { benchmark::DoNotOptimize(q.statement(party).now()); },
      [&] { benchmark::DoNotOptimize(plainRows(plain.get(), {party})); });
}
BENCHMARK(BM_PartyStatementDirectOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
