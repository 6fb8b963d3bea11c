// Applying a pulled page of bills (one transaction of LocalStore::apply, with every
// posting and stock movement it derives) against a plain SQLite baseline that inserts
// the same rows with prepared statements in one transaction. The ratio of the two is
// reported by BM_ApplyOverPlainSqlite as the counter "ratio".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/store/local_store.h"

namespace {

using namespace morvane;

constexpr int kBills = 500;  // one pull page
constexpr int kLines = 3;

Payload billPayload(int n) {
  Payload lines = Payload::array();
  for (int k = 0; k < kLines; ++k) {
    lines.push_back({{"id", "l-" + std::to_string(n) + "-" + std::to_string(k)},
                     {"item_id", "item-" + std::to_string(k)},
                     {"name", "Soap"},
                     {"unit", "pcs"},
                     {"qty_milli", 2000},
                     {"unit_price_paise", 5000},
                     {"discount_paise", 0},
                     {"price_includes_tax", false},
                     {"tax_rate_bp", 1800},
                     {"taxable_paise", 10000},
                     {"cgst_paise", 900},
                     {"sgst_paise", 900},
                     {"igst_paise", 0},
                     {"total_paise", 11800}});
  }
  return {{"type", "sale"},
          {"series_id", "series-z"},
          {"number", n + 1},
          {"finalized_at", "2025-04-10T10:00:00Z"},
          {"party_id", "party-1"},
          {"invoice_date", "2025-04-10"},
          {"subtotal_paise", 10000 * kLines},
          {"cgst_paise", 900 * kLines},
          {"sgst_paise", 900 * kLines},
          {"igst_paise", 0},
          {"round_off_paise", 0},
          {"total_paise", 11800 * kLines},
          {"lines", lines}};
}

std::vector<SyncOp> pulledPage() {
  std::vector<SyncOp> ops;
  for (int n = 0; n < kBills; ++n) {
    ops.push_back(SyncOp{"op-" + std::to_string(n), "invoice", "bill-" + std::to_string(n),
                         "finalize", billPayload(n), "0001744000000000-0000-z", "u2"});
  }
  return ops;
}

std::unique_ptr<AppDatabase> businessWithItems() {
  auto db = openInMemoryDatabase();
  LocalStore store(*db);
  db->transaction([&] {
    for (int k = 0; k < kLines; ++k) {
      store.apply(SyncOp{"item-op-" + std::to_string(k),
                         "item",
                         "item-" + std::to_string(k),
                         "create",
                         {{"name", "Item"}, {"track_stock", true}},
                         "0000000000001-0000-a",
                         std::nullopt});
    }
  });
  return db;
}

double applySeconds(const std::vector<SyncOp>& page) {
  auto db = businessWithItems();
  LocalStore store(*db);
  const auto start = std::chrono::steady_clock::now();
  db->transaction([&] {
    for (const SyncOp& op : page) store.apply(op);
  });
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same rows written straight: per bill its header, its lines, four journal lines
// (receivables, sales, CGST, SGST) and a stock movement per line.
double plainSqliteSeconds() {
  sqlite3* raw = nullptr;
  sqlite3_open(":memory:", &raw);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
  const char* schema =
      "CREATE TABLE invoices(id TEXT PRIMARY KEY, series_id TEXT, number INTEGER, party_id TEXT,"
      " invoice_date TEXT, subtotal_paise INTEGER, cgst_paise INTEGER, sgst_paise INTEGER,"
      " total_paise INTEGER, status TEXT, version INTEGER);"
      "CREATE TABLE invoice_lines(id TEXT PRIMARY KEY, invoice_id TEXT, item_id TEXT, name TEXT,"
      " qty_milli INTEGER, unit_price_paise INTEGER, taxable_paise INTEGER, total_paise INTEGER);"
      "CREATE TABLE ledger_entries(id TEXT PRIMARY KEY, journal_id TEXT, account TEXT,"
      " party_id TEXT, entry_date TEXT, debit_paise INTEGER, credit_paise INTEGER);"
      "CREATE TABLE stock_movements(id TEXT PRIMARY KEY, item_id TEXT, qty_delta_milli INTEGER,"
      " kind TEXT, source_id TEXT, occurred_on TEXT);";
  sqlite3_exec(db.get(), schema, nullptr, nullptr, nullptr);
  const auto prepare = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr);
    return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(s, sqlite3_finalize);
  };
  const auto start = std::chrono::steady_clock::now();
  sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
  auto invoice = prepare("INSERT OR IGNORE INTO invoices VALUES (?,?,?,?,?,?,?,?,?,'final',1)");
  auto line = prepare("INSERT OR IGNORE INTO invoice_lines VALUES (?,?,?,?,?,?,?,?)");
  auto entry = prepare("INSERT OR IGNORE INTO ledger_entries VALUES (?,?,?,?,?,?,?)");
  auto move = prepare("INSERT OR IGNORE INTO stock_movements VALUES (?,?,?,'sale',?,?)");
  const auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
  };
  const auto step = [](sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
  };
  for (int n = 0; n < kBills; ++n) {
    const std::string id = "bill-" + std::to_string(n);
    text(invoice.get(), 1, id);
    text(invoice.get(), 2, "series-z");
    sqlite3_bind_int64(invoice.get(), 3, n + 1);
    text(invoice.get(), 4, "party-1");
    text(invoice.get(), 5, "2025-04-10");
    sqlite3_bind_int64(invoice.get(), 6, 10000 * kLines);
    sqlite3_bind_int64(invoice.get(), 7, 900 * kLines);
    sqlite3_bind_int64(invoice.get(), 8, 900 * kLines);
    sqlite3_bind_int64(invoice.get(), 9, 11800 * kLines);
    step(invoice.get());
    for (int k = 0; k < kLines; ++k) {
      const std::string lineId = "l-" + std::to_string(n) + "-" + std::to_string(k);
      const std::string item = "item-" + std::to_string(k);
      text(line.get(), 1, lineId);
      text(line.get(), 2, id);
      text(line.get(), 3, item);
      text(line.get(), 4, "Soap");
      sqlite3_bind_int64(line.get(), 5, 2000);
      sqlite3_bind_int64(line.get(), 6, 5000);
      sqlite3_bind_int64(line.get(), 7, 10000);
      sqlite3_bind_int64(line.get(), 8, 11800);
      step(line.get());
      text(move.get(), 1, id + ":" + lineId);
      text(move.get(), 2, item);
      sqlite3_bind_int64(move.get(), 3, -2000);
      text(move.get(), 4, id);
      text(move.get(), 5, "2025-04-10");
      step(move.get());
    }
    const struct {
      const char* account;
      std::int64_t debit, credit;
    } entries[] = {{"receivables", 11800 * kLines, 0},
                   {"sales", 0, 10000 * kLines},
                   {"cgst_payable", 0, 900 * kLines},
                   {"sgst_payable", 0, 900 * kLines}};
    for (const auto& e : entries) {
      text(entry.get(), 1, id + ":" + e.account);
      text(entry.get(), 2, id);
      text(entry.get(), 3, e.account);
      text(entry.get(), 4, "party-1");
      text(entry.get(), 5, "2025-04-10");
      sqlite3_bind_int64(entry.get(), 6, e.debit);
      sqlite3_bind_int64(entry.get(), 7, e.credit);
      step(entry.get());
    }
  }
  sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ApplyPulledPage(benchmark::State& state) {
  const auto page = pulledPage();
  for (auto _ : state) state.SetIterationTime(applySeconds(page));
  state.SetItemsProcessed(state.iterations() * kBills);
}
BENCHMARK(BM_ApplyPulledPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainSqliteBaseline(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(plainSqliteSeconds());
  state.SetItemsProcessed(state.iterations() * kBills);
}
BENCHMARK(BM_PlainSqliteBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn; "ratio" is the time of applying over the time of the baseline.
void BM_ApplyOverPlainSqlite(benchmark::State& state) {
  const auto page = pulledPage();
  double applied = 0;
  double plain = 0;
  for (auto _ : state) {
    const double a = applySeconds(page);
    const double p = plainSqliteSeconds();
    applied += a;
    plain += p;
    state.SetIterationTime(a + p);
  }
  state.counters["ratio"] = plain > 0 ? applied / plain : 0;
}
BENCHMARK(BM_ApplyOverPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
