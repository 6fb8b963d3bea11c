// Applying pulled pages of 500 bills as the sync engine does: the page's JSON text decoded
// by the reader of pulled pages, every operation applied with the postings it derives and
// the pull cursor stored, in one transaction. Against plain SQLite inserting the very rows
// that page left, with statements prepared once, in one transaction, into a database of
// the app's own schema and indexes. Both sides alternate page by page in one run, each
// page with new ids. Twice: both sides in memory, where no commit's fsync hides the work
// (goal: at most 2x plain), and both on disk with full synchronous commits (goal: at most
// 1.5x plain, at least 10,000 operations a second).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ids/uuid.h"
#include "data/local/open_database.h"
#include "data/remote/fast_json_reader.h"
#include "data/store/local_store.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr const char* kBusiness = "0b1e5a7e-0000-4000-8000-00000000a991";
constexpr int kBills = 500;  // one pull page
constexpr int kLines = 3;

nlohmann::ordered_json billOp(const std::string& id, std::int64_t number) {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (int k = 0; k < kLines; ++k) {
    lines.push_back({{"id", Uuid::v7()},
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
  return {{"op_id", Uuid::v7()},
          {"entity", "invoice"},
          {"entity_id", id},
          {"op_type", "finalize"},
          {"payload",
           {{"type", "sale"},
            {"series_id", "series-z"},
            {"number", number},
            {"finalized_at", "2025-04-10T10:00:00Z"},
            {"party_id", "party-1"},
            {"invoice_date", "2025-04-10"},
            {"subtotal_paise", 10000 * kLines},
            {"cgst_paise", 900 * kLines},
            {"sgst_paise", 900 * kLines},
            {"igst_paise", 0},
            {"round_off_paise", 0},
            {"total_paise", 11800 * kLines},
            {"lines", lines}}},
          {"hlc", "0001744000000000-0000-z"},
          {"user_id", "u2"}};
}

// The text of the next pulled page, as the server sends it.
std::string pageText(std::int64_t& number) {
  nlohmann::ordered_json ops = nlohmann::ordered_json::array();
  for (int n = 0; n < kBills; ++n) ops.push_back(billOp(Uuid::v7(), ++number));
  return nlohmann::ordered_json{{"ops", ops}, {"next_cursor", number}, {"has_more", true}}.dump();
}

void seed(AppDatabase& db) {
  LocalStore store(db);
  db.transaction([&] {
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
}

// One row the layer wrote.
struct Row {
  std::string table;
  std::vector<std::string> columns;
  std::vector<SqlValue> values;
};

// Catches the rows each page left in the layer's file, by rowid.
class NewRows {
 public:
  explicit NewRows(AppDatabase& db) : db_(db) {
    for (const auto* t : db_.allTables()) last_[std::string(t->tableName())] = highest(t);
  }
  std::vector<Row> take() {
    std::vector<Row> out;
    for (const auto* t : db_.allTables()) {
      const std::string name(t->tableName());
      for (const auto& row :
           db_.query("SELECT rowid AS rowid_, * FROM " + name + " WHERE rowid > ? ORDER BY rowid",
                     {last_[name]})) {
        Row r{name, {}, {}};
        for (const auto& [column, value] : row) {
          if (column == "rowid_") {
            last_[name] = std::get<std::int64_t>(value);
            continue;
          }
          if (name == "outbox" && column == "seq") continue;
          r.columns.push_back(column);
          r.values.push_back(value);
        }
        out.push_back(std::move(r));
      }
    }
    return out;
  }

 private:
  std::int64_t highest(const TableDescription* t) {
    const auto r =
        db_.query("SELECT coalesce(max(rowid), 0) AS n FROM " + std::string(t->tableName()));
    return std::get<std::int64_t>(r.at(0).at("n"));
  }
  AppDatabase& db_;
  std::map<std::string, std::int64_t> last_;
};

// Plain inserts into a database of the app's schema, one prepared statement per row shape.
class PlainInserts {
 public:
  // A file the app's opener made, with the settings of the app's writing connection: its
  // journal mode, full synchronous commits and its page cache of 32 MiB.
  explicit PlainInserts(const std::filesystem::path& file) {
    db_ = bench::openPlainConnection(file.c_str());
    sqlite3_exec(db_,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = "
                 "-32768;",
                 nullptr, nullptr, nullptr);
  }
  // A database in memory with the tables and indexes of `schemaOf`.
  explicit PlainInserts(AppDatabase& schemaOf) {
    db_ = bench::openPlainConnection(":memory:");
    for (const auto& row : schemaOf.query(
             "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
             "ORDER BY type = 'index', rowid")) {
      const auto& sql = std::get<std::string>(row.at("sql"));
      if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline schema statement failed: %s\n", sqlite3_errmsg(db_));
      }
    }
  }
  ~PlainInserts() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  PlainInserts(const PlainInserts&) = delete;
  PlainInserts& operator=(const PlainInserts&) = delete;

  // Prepared before the timing, as a program that writes these rows keeps its statements
  // and knows which one each row takes, so the timed inserts only bind and step.
  void prepareFor(const std::vector<Row>& rows) {
    statementOfRow_.clear();
    for (const Row& row : rows) statementOfRow_.push_back(statementOf(row));
  }

  // Inserts the rows of the last prepareFor.
  void insertAll(const std::vector<Row>& rows) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Row& row = rows[r];
      sqlite3_stmt* stmt = statementOfRow_[r];
      for (std::size_t c = 0; c < row.values.size(); ++c) {
        bench::bindValue(stmt, static_cast<int>(c + 1), row.values[c]);
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) {
        std::fprintf(stderr, "baseline insert into %s failed: %s\n", row.table.c_str(),
                     sqlite3_errmsg(db_));
      }
      sqlite3_reset(stmt);
    }
    const auto committing = std::chrono::steady_clock::now();
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    const auto end = std::chrono::steady_clock::now();
    insertSeconds += std::chrono::duration<double>(committing - start).count();
    commitSeconds += std::chrono::duration<double>(end - committing).count();
    lastSeconds = std::chrono::duration<double>(end - start).count();
  }

  // The time spent inserting (from BEGIN to the last row) and committing, over every
  // insertAll so far.
  double insertSeconds = 0;
  double commitSeconds = 0;
  // The time of the last insertAll.
  double lastSeconds = 0;

 private:
  sqlite3_stmt* statementOf(const Row& row) {
    const std::string sql = bench::insertStatement(row.table, row.columns);
    auto& stmt = statements_[sql];
    if (stmt == nullptr) sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    return stmt;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
  std::vector<sqlite3_stmt*> statementOfRow_;
};

struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("morvane-bench-apply-" + std::to_string(::getpid()));
  Folder() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

// The two sides of one run: the app's database and the plain one, seeded alike.
struct Sides {
  std::unique_ptr<AppDatabase> app;
  std::unique_ptr<PlainInserts> plain;
  std::vector<Row> seededOnlyInApp;  // the seed's rows, for a plain side that lacks them
};

Sides onDisk(const Folder& scratch) {
  Sides sides;
  sides.app = openBusinessDatabase(scratch.path / "app", kBusiness);
  seed(*sides.app);
  {
    auto plainFile = openBusinessDatabase(scratch.path / "plain", kBusiness);
    seed(*plainFile);
    plainFile->close();
  }
  sides.plain =
      std::make_unique<PlainInserts>(businessDatabasePath(scratch.path / "plain", kBusiness));
  return sides;
}

Sides inMemory() {
  Sides sides;
  sides.app = openInMemoryDatabase();
  sides.app->query("SELECT 1 AS migrated");
  sides.plain = std::make_unique<PlainInserts>(*sides.app);
  NewRows seeded(*sides.app);
  seed(*sides.app);
  sides.seededOnlyInApp = seeded.take();
  return sides;
}

// Applies one page the way applyPages does to a database of its own, and returns how many
// statements that ran and how many rows it left; untimed, since watching every statement
// costs time of its own.
std::pair<std::int64_t, std::int64_t> statementsAndRowsOfOnePage() {
  Sides sides = inMemory();
  AppDatabase& app = *sides.app;
  LocalStore store(app);
  NewRows newRows(app);
  std::int64_t number = 0;
  const std::string page = pageText(number);
  std::int64_t statements = 0;
  app.setStatementObserver([&](std::string_view) { ++statements; });
  auto json = readJsonFast(page);
  app.transaction([&] {
    LocalStore::Page applied(store);
    for (auto& op : json.at("ops")) applied.apply(SyncOp::fromJson(std::move(op)));
    app.setState("pull_cursor", std::to_string(json.at("next_cursor").get<std::int64_t>()));
  });
  app.setStatementObserver(nullptr);
  const auto rows = static_cast<std::int64_t>(newRows.take().size());
  app.close();
  return {statements, rows};
}

// Applies pages on one side and inserts the rows they left on the other; reports the ratio
// against `goalRatio` (and, when given, the operations a second against `goalOpsPerSecond`).
void applyPages(benchmark::State& state, Sides sides, const char* where, double goalRatio,
                std::optional<double> goalOpsPerSecond) {
  AppDatabase& app = *sides.app;
  PlainInserts& plain = *sides.plain;
  LocalStore store(app);
  NewRows newRows(app);
  plain.prepareFor(sides.seededOnlyInApp);
  plain.insertAll(sides.seededOnlyInApp);
  plain.insertSeconds = plain.commitSeconds = 0;
  std::int64_t number = 0;
  std::string page = pageText(number);
  std::vector<Row> rows;
  double applying = 0;
  double parsing = 0;
  double applyLoop = 0;
  double committing = 0;
  // Each page's time on our side, and its ratio to the plain side's time for the same rows.
  std::vector<double> pageSeconds;
  std::vector<double> pageRatios;
  bench::compareToPlain(
      state,
      [&] {
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point commitStart;
        auto json = readJsonFast(page);
        parsing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        app.transaction([&] {
          const auto a = std::chrono::steady_clock::now();
          LocalStore::Page applied(store);
          for (auto& op : json.at("ops")) applied.apply(SyncOp::fromJson(std::move(op)));
          applyLoop += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
          app.setState("pull_cursor", std::to_string(json.at("next_cursor").get<std::int64_t>()));
          commitStart = std::chrono::steady_clock::now();
        });
        committing +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - commitStart).count();
        const double page =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        applying += page;
        pageSeconds.push_back(page);
      },
      [&] {
        rows = newRows.take();
        plain.prepareFor(rows);
        page = pageText(number);
      },
      [&] {
        plain.insertAll(rows);
        pageRatios.push_back(pageSeconds.back() / plain.lastSeconds);
      });
  const double pages = static_cast<double>(state.iterations());
  const double opsPerSecond = static_cast<double>(state.iterations()) * kBills / applying;
  const double ratio = state.counters["ratio"];
  const bool met = ratio <= goalRatio && (!goalOpsPerSecond || opsPerSecond >= *goalOpsPerSecond);
  state.counters["ops_per_s"] = opsPerSecond;
  state.counters["loop_ms"] = applyLoop * 1000 / state.iterations();
  state.counters["parse_ms"] = parsing * 1000 / state.iterations();
  state.counters["commit_ms"] = committing * 1000 / pages;
  state.counters["plain_insert_ms"] = plain.insertSeconds * 1000 / pages;
  state.counters["plain_commit_ms"] = plain.commitSeconds * 1000 / pages;
  state.counters["rows_per_page"] = static_cast<double>(rows.size());
  state.counters["goal_ratio"] = goalRatio;
  if (goalOpsPerSecond) state.counters["goal_ops_per_s"] = *goalOpsPerSecond;
  // Statements a page runs: the layer's (with its BEGIN and COMMIT), and the plain side's
  // one insert a row with its BEGIN and COMMIT.
  const auto [statements, rowsOfOnePage] = statementsAndRowsOfOnePage();
  state.counters["statements_per_page"] = static_cast<double>(statements);
  state.counters["plain_statements_per_page"] = static_cast<double>(rowsOfOnePage + 2);
  state.counters["met"] = met ? 1 : 0;
  // A commit that waits on the disk behind other programs moves the ratio of the sums; the
  // middle page's ratio shows the work alone.
  std::sort(pageRatios.begin(), pageRatios.end());
  state.counters["median_page_ratio"] = pageRatios[pageRatios.size() / 2];
  std::printf("apply a page of %d bills %s: ratio %.2f (goal: at most %.1f), %.0f operations/s",
              kBills, where, ratio, goalRatio, opsPerSecond);
  if (goalOpsPerSecond) std::printf(" (goal: at least %.0f)", *goalOpsPerSecond);
  std::printf(" %s\n", met ? "met" : "NOT MET");
  app.close();
}

void BM_ApplyPageInMemoryOverPlainSqlite(benchmark::State& state) {
  applyPages(state, inMemory(), "in memory", 2.0, std::nullopt);
}
BENCHMARK(BM_ApplyPageInMemoryOverPlainSqlite)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ApplyPageOverPlainSqlite(benchmark::State& state) {
  Folder scratch;
  applyPages(state, onDisk(scratch), "on disk", 1.5, 10000);
}
BENCHMARK(BM_ApplyPageOverPlainSqlite)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
