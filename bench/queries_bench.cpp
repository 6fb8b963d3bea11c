// The screens' two hot reads on a large business (100,000 bills, 20,000 parties, a
// payment on every other bill): the 200 newest sale bills and one party's statement,
// through the query layer on a business file with its worker, against the same SQL with
// the same values stepped straight on a second SQLite connection to the same file. The
// counter "ratio" of BM_*OverPlainSqlite is the layer's time over the plain time.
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
#include "data/repositories/queries/queries.h"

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

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

struct Fixture {
  std::filesystem::path dir;
  std::unique_ptr<AppDatabase> db;
  std::string lastSql;
  bool capture = false;
  sqlite3* plain = nullptr;
  // The same file on a direct connection that works on the calling thread: the layer's
  // own cost without the hand-off to the business file's worker.
  std::unique_ptr<AppDatabase> direct;

  Fixture() {
    dir = std::filesystem::temp_directory_path() /
          ("morvane_queries_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    db = openBusinessDatabase(dir, kBusinessId);
    db->setStatementObserver([this](std::string_view sql) {
      if (capture) lastSql = std::string(sql);
    });
    fill(*db);
    const auto file = dir / (businessDatabaseBaseName(kBusinessId) + ".sqlite");
    sqlite3_open(file.c_str(), &plain);
    direct = openDatabaseFile(file);
  }
  ~Fixture() {
    sqlite3_close(plain);
    direct->close();
    db->close();
    std::filesystem::remove_all(dir);
  }

  Statement prepare(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(plain, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return Statement(stmt, sqlite3_finalize);
  }

  // The text of the last statement `read` runs through the layer.
  template <class F>
  std::string sqlOf(F&& read) {
    capture = true;
    read();
    capture = false;
    return lastSql;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Binds, steps the statement to its end and reads every column, as the layer does; the
// statement is prepared once, as the layer keeps its prepared statements.
std::size_t plainRows(sqlite3_stmt* stmt, const std::vector<std::string>& args) {
  sqlite3_reset(stmt);
  for (std::size_t k = 0; k < args.size(); ++k) {
    sqlite3_bind_text(stmt, static_cast<int>(k + 1), args[k].c_str(), -1, SQLITE_TRANSIENT);
  }
  std::size_t rows = 0;
  std::int64_t sink = 0;
  std::vector<std::variant<std::monostate, std::int64_t, std::string>> values;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    values.clear();
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          values.emplace_back(sqlite3_column_int64(stmt, c));
          break;
        case SQLITE_NULL:
          values.emplace_back(std::monostate{});
          break;
        default:
          values.emplace_back(
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
      }
    }
    sink += static_cast<std::int64_t>(values.size());
  }
  benchmark::DoNotOptimize(sink);
  return rows;
}

double seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Layer, class Plain>
void compare(benchmark::State& state, Layer layer, Plain plain) {
  double layerTime = 0;
  double plainTime = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    layer();
    const double a = seconds(start);
    start = std::chrono::steady_clock::now();
    plain();
    const double b = seconds(start);
    layerTime += a;
    plainTime += b;
    state.SetIterationTime(a + b);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layer_ms"] = layerTime / n * 1000;
  state.counters["plain_ms"] = plainTime / n * 1000;
  state.counters["ratio"] = plainTime > 0 ? layerTime / plainTime : 0;
}

void BM_NewestBillsOverPlainSqlite(benchmark::State& state) {
  Fixture& f = fixture();
  Queries q(*f.db);
  const Statement plain = f.prepare(f.sqlOf([&] { q.bills().now(); }));
  compare(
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
  Queries q(*f.db);
  const std::string party = "p1234";
  const Statement plain = f.prepare(f.sqlOf([&] { q.statement(party).now(); }));
  compare(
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
  const Statement plain = f.prepare(f.sqlOf([&] { Queries(*f.db).statement(party).now(); }));
  compare(
      state, [&] { benchmark::DoNotOptimize(q.statement(party).now()); },
      [&] { benchmark::DoNotOptimize(plainRows(plain.get(), {party})); });
}
BENCHMARK(BM_PartyStatementDirectOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
