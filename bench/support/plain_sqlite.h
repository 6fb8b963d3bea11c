// What the benchmarks that hold a layer against plain SQLite share: a business file made
// once with its worker, a second raw connection to the same file, the statements the layer
// ran (caught through the statement observer), a plain read that steps a statement and
// reads every column as the layer does, and the timing that reports both, their ratio and
// whether a goal was met.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/local/open_database.h"

namespace morvane::bench {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// A raw connection opened as the layer opens its own: without SQLite's per-connection lock,
// since one thread uses it.
inline sqlite3* openPlainConnection(const char* file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  return db;
}

// A business file filled once; `plain` is a raw connection to the same file.
class PlainComparison {
 public:
  PlainComparison(const std::string& name, const std::string& businessId,
                  const std::function<void(AppDatabase&)>& fill)
      : dir_(std::filesystem::temp_directory_path() /
             ("morvane_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    db_ = openBusinessDatabase(dir_, businessId);
    db_->setStatementObserver([this](std::string_view sql) {
      if (capturing_) seen_.emplace_back(sql);
    });
    fill(*db_);
    file_ = dir_ / (businessDatabaseBaseName(businessId) + ".sqlite");
    plain_ = openPlainConnection(file_.c_str());
  }
  ~PlainComparison() {
    sqlite3_close(plain_);
    db_->close();
    std::filesystem::remove_all(dir_);
  }
  PlainComparison(const PlainComparison&) = delete;
  PlainComparison& operator=(const PlainComparison&) = delete;

  AppDatabase& db() { return *db_; }
  const std::filesystem::path& file() const { return file_; }

  // Prepared once on the raw connection, as the layer keeps its prepared statements.
  Statement prepare(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(plain_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return Statement(stmt, sqlite3_finalize);
  }

  // The texts of the statements `read` runs through the layer, in order.
  template <class F>
  std::vector<std::string> statementsOf(F&& read) {
    seen_.clear();
    capturing_ = true;
    read();
    capturing_ = false;
    return seen_;
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::unique_ptr<AppDatabase> db_;
  std::vector<std::string> seen_;
  bool capturing_ = false;
  sqlite3* plain_ = nullptr;
};

// "INSERT INTO table (a, b) VALUES (?, ?)": a plain insert of the columns given.
inline std::string insertStatement(const std::string& table,
                                   const std::vector<std::string>& columns) {
  std::string sql = "INSERT INTO " + table + " (";
  std::string marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i ? ", " : "") + columns[i];
    marks += i ? ", ?" : "?";
  }
  return sql + ") VALUES (" + marks + ")";
}

// Binds one value of the kinds the layer reads and writes.
inline void bindValue(sqlite3_stmt* stmt, int index, const SqlValue& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) {
    sqlite3_bind_int64(stmt, index, *n);
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  } else if (const auto* d = std::get_if<double>(&v)) {
    sqlite3_bind_double(stmt, index, *d);
  } else {
    sqlite3_bind_null(stmt, index);
  }
}

// Resets the statement and binds the texts to its first parameters.
inline void bindTexts(sqlite3_stmt* stmt, const std::vector<std::string>& args) {
  sqlite3_reset(stmt);
  for (std::size_t k = 0; k < args.size(); ++k) {
    sqlite3_bind_text(stmt, static_cast<int>(k + 1), args[k].c_str(), -1, SQLITE_TRANSIENT);
  }
}

// Steps the bound statement to its end and reads every column; the number of rows.
inline std::size_t readAllRows(sqlite3_stmt* stmt) {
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

// Times `layer` and `plain` in turn each iteration, with the untimed `between` after the
// layer's turn (what the plain side needs from it), and reports layer_ms, plain_ms and
// their ratio.
template <class Layer, class Between, class Plain>
void compareToPlain(benchmark::State& state, Layer layer, Between between, Plain plain) {
  const auto seconds = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double layerTime = 0;
  double plainTime = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    layer();
    const double a = seconds(start);
    between();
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

// Times `layer` and `plain` in turn each iteration; see above.
template <class Layer, class Plain>
void compareToPlain(benchmark::State& state, Layer layer, Plain plain) {
  compareToPlain(
      state, std::move(layer), [] {}, std::move(plain));
}

// Records a ratio goal (the most layer_ms over plain_ms may be) and whether the run met it;
// call after compareToPlain.
inline void setGoal(benchmark::State& state, double maxRatio) {
  state.counters["goal_ratio"] = maxRatio;
  state.counters["met"] = state.counters["ratio"] <= maxRatio ? 1 : 0;
}

}  // namespace morvane::bench
