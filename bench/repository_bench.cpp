// Saving sale bills: 10,000 bills of 5 lines each through the repository (checks, tax,
// numbering, the operation log and the postings, one transaction per bill) against a
// plain SQLite baseline that inserts the same rows a bill leaves, one transaction per
// bill, into a file of the same schema with the same journal settings. Prints bills per
// second of both and their ratio; the goal is at most 2.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"
#include "data/store/local_store.h"

namespace {

using namespace morvane;

constexpr const char* kBusiness = "0b1e5a7e-0000-4000-8000-0000000000be";
constexpr int kBills = 10000;
constexpr int kLines = 5;

struct Folder {
  std::filesystem::path path;
  Folder() {
    path = std::filesystem::temp_directory_path() /
           ("morvane-bench-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

void seed(AppDatabase& db) {
  db.execute(
      "INSERT INTO business (id, name, state_code, gst_mode) VALUES (?, 'Bench', '07', "
      "'regular')",
      {std::string(kBusiness)});
  LocalStore store(db);
  db.transaction([&] {
    for (int i = 0; i < kLines; ++i) {
      store.apply(SyncOp{"seed-" + std::to_string(i),
                         "item",
                         "item-" + std::to_string(i),
                         "create",
                         {{"name", "Item " + std::to_string(i)}, {"track_stock", true}},
                         "0000000000001-0000-a",
                         std::nullopt});
    }
    store.apply(SyncOp{"seed-party",
                       "party",
                       "party-1",
                       "create",
                       {{"name", "Regular customer"}, {"state_code", "07"}},
                       "0000000000001-0000-a",
                       std::nullopt});
  });
}

std::vector<BillLine> billLines() {
  std::vector<BillLine> lines;
  for (int i = 0; i < kLines; ++i) {
    BillLine l;
    l.itemId = "item-" + std::to_string(i);
    l.name = "Item " + std::to_string(i);
    l.unit = "pcs";
    l.hsnSac = "3401";
    l.qtyMilli = 1000 + 500 * i;
    l.unitPricePaise = 4999 + 100 * i;
    l.taxRateBp = i % 2 == 0 ? 1800 : 500;
    lines.push_back(std::move(l));
  }
  return lines;
}

BillOptions billOptions(int n) {
  BillOptions o;
  // Every other bill to the party, paid in part; the others walk-in, paid in full.
  if (n % 2 == 0) {
    o.partyId = "party-1";
    o.receivedNowPaise = 10000;
  }
  return o;
}

// One row a bill left: its table, columns and values.
struct TemplateRow {
  std::string table;
  std::vector<std::string> columns;
  std::vector<SqlValue> values;
};

// The rows that one repository bill adds to every table.
std::vector<TemplateRow> rowsOfOneBill(const std::filesystem::path& folder) {
  auto db = openBusinessDatabase(folder, kBusiness);
  seed(*db);
  std::map<std::string, std::int64_t> before;
  for (const auto* t : db->allTables()) {
    const auto r = db->query("SELECT coalesce(max(rowid), 0) FROM " + std::string(t->tableName()));
    before[std::string(t->tableName())] = std::get<std::int64_t>(r.at(0).begin()->second);
  }
  BillingRepository repo(kBusiness, true, *db, "d1", "B", "Bench", {});
  repo.createBill(billLines(), billOptions(0));
  std::vector<TemplateRow> rows;
  for (const auto* t : db->allTables()) {
    const std::string name(t->tableName());
    for (const auto& row :
         db->query("SELECT * FROM " + name + " WHERE rowid > ?", {before[name]})) {
      TemplateRow out{name, {}, {}};
      for (const auto& [column, value] : row) {
        if (name == "outbox" && column == "seq") continue;
        out.columns.push_back(column);
        out.values.push_back(value);
      }
      rows.push_back(std::move(out));
    }
  }
  db->close();
  return rows;
}

// A UUID-shaped text made unique per bill by its first 8 hex digits.
SqlValue forBill(const SqlValue& v, int bill) {
  if (!std::holds_alternative<std::string>(v)) return v;
  std::string s = std::get<std::string>(v);
  if (s.size() == 36 && s[8] == '-' && s[13] == '-') {
    char head[9];
    std::snprintf(head, sizeof head, "%08x", static_cast<unsigned>(bill));
    s.replace(0, 8, head);
  }
  return s;
}

void bindValue(sqlite3_stmt* stmt, int index, const SqlValue& v) {
  if (std::holds_alternative<std::int64_t>(v)) {
    sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(v));
  } else if (std::holds_alternative<std::string>(v)) {
    const auto& s = std::get<std::string>(v);
    sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  } else if (std::holds_alternative<double>(v)) {
    sqlite3_bind_double(stmt, index, std::get<double>(v));
  } else {
    sqlite3_bind_null(stmt, index);
  }
}

double plainBillsPerSecond(const std::filesystem::path& folder,
                           const std::vector<TemplateRow>& rows) {
  {
    auto db = openBusinessDatabase(folder, kBusiness);
    seed(*db);
    db->close();
  }
  sqlite3* raw = nullptr;
  sqlite3_open(businessDatabasePath(folder, kBusiness).c_str(), &raw);
  sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr,
               nullptr);
  std::vector<sqlite3_stmt*> statements;
  for (const auto& row : rows) {
    std::string sql = "INSERT INTO " + row.table + " (";
    std::string marks;
    for (std::size_t i = 0; i < row.columns.size(); ++i) {
      sql += (i ? ", " : "") + row.columns[i];
      marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr);
    statements.push_back(stmt);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int bill = 1; bill <= kBills; ++bill) {
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      sqlite3_stmt* stmt = statements[r];
      for (std::size_t c = 0; c < rows[r].values.size(); ++c) {
        bindValue(stmt, static_cast<int>(c + 1), forBill(rows[r].values[c], bill));
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) {
        std::fprintf(stderr, "baseline insert failed: %s\n", sqlite3_errmsg(raw));
      }
      sqlite3_reset(stmt);
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  for (auto* stmt : statements) sqlite3_finalize(stmt);
  sqlite3_close(raw);
  return kBills / took.count();
}

double repositoryBillsPerSecond(const std::filesystem::path& folder) {
  auto db = openBusinessDatabase(folder, kBusiness);
  seed(*db);
  BillingRepository repo(kBusiness, true, *db, "d1", "B", "Bench", {});
  const auto lines = billLines();
  const auto start = std::chrono::steady_clock::now();
  for (int bill = 0; bill < kBills; ++bill) repo.createBill(lines, billOptions(bill));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  db->close();
  return kBills / took.count();
}

void BM_SaveTenThousandBills(benchmark::State& state) {
  double repository = 0;
  double plain = 0;
  std::size_t rowsPerBill = 0;
  for (auto _ : state) {
    Folder scratch;
    const auto rows = rowsOfOneBill(scratch.path / "template");
    rowsPerBill = rows.size();
    std::filesystem::create_directories(scratch.path / "plain");
    std::filesystem::create_directories(scratch.path / "repo");
    plain = plainBillsPerSecond(scratch.path / "plain", rows);
    repository = repositoryBillsPerSecond(scratch.path / "repo");
  }
  state.counters["rows_per_bill"] = static_cast<double>(rowsPerBill);
  state.counters["repository_bills_per_s"] = repository;
  state.counters["plain_bills_per_s"] = plain;
  state.counters["ratio"] = plain / repository;
  std::printf(
      "%d bills of %d lines: repository %.0f bills/s, plain SQLite %.0f bills/s, "
      "ratio %.2f (goal: at most 2)\n",
      kBills, kLines, repository, plain, plain / repository);
}
BENCHMARK(BM_SaveTenThousandBills)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
