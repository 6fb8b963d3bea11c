// One open SQLite connection: prepares (and keeps) statements, binds every value as
// a parameter, steps them and reads result rows. It is used by one thread at a time:
// the database's worker, or the caller of a direct connection under its lock.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/local/result_row.h"
#include "data/local/row_cursor.h"
#include "data/local/sql_value.h"
#include "data/local/statement_binder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace morvane {

class Connection {
 public:
  // Opens the file, creating it when absent. Throws DatabaseError when it cannot.
  static std::unique_ptr<Connection> openFile(const std::filesystem::path& file);
  static std::unique_ptr<Connection> openInMemory();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs one statement to its end and returns the number of rows it changed.
  std::int64_t execute(std::string_view sql, const SqlArgs& args = {});
  // The same with the values that `bind` binds, every one of the statement's.
  std::int64_t execute(std::string_view sql, const BindValues& bind);
  // Runs one statement and returns every result row, keyed by result-column label.
  std::vector<ResultRow> query(std::string_view sql, const SqlArgs& args = {});
  // Runs one statement and hands each result row to `onRow` as it is stepped, holding
  // none; an exception of `onRow` ends the statement and reaches the caller.
  void forEachRow(std::string_view sql, const SqlArgs& args,
                  const std::function<void(const RowCursor&)>& onRow);
  std::int64_t lastInsertRowid() const;
  bool inTransaction() const;
  int userVersion();

  // Called with every table that a statement inserts into, updates or deletes from
  // (SQLite's update hook; rows removed by "DELETE FROM t" without a condition are
  // not reported, which is why wholesale replacements announce every table).
  void setWriteObserver(std::function<void(std::string_view table)> observer);
  // Called with the text of every statement that starts running.
  void setStatementObserver(std::function<void(std::string_view sql)> observer);

  sqlite3* handle() const { return db_; }

 private:
  // A kept statement and the labels of its result rows, made at its first row and
  // made again when its result columns change (a schema change re-prepares it).
  struct Kept {
    sqlite3_stmt* stmt = nullptr;
    std::shared_ptr<const ResultRow::Layout> layout;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  // Where a statement text was last asked for from: callers keep their texts (fixed
  // texts, texts made once per write shape), so the same address mostly brings the same
  // text, which a comparison confirms more cheaply than hashing it.
  struct Recent {
    const char* address = nullptr;
    const std::string* text = nullptr;  // the key of `kept` in statements_
    Kept* kept = nullptr;
  };
  static constexpr std::size_t kRecentSlots = 64;

  explicit Connection(sqlite3* db) : db_(db) {}
  Kept& prepare(std::string_view sql);
  using KeptEntry = std::pair<const std::string, Kept>;
  KeptEntry& prepareByText(std::string_view sql);
  void forgetStatements();
  void bindAll(sqlite3_stmt* stmt, const SqlArgs& args);
  void bindAll(sqlite3_stmt* stmt, const BindValues& bind);
  std::int64_t stepToEnd(sqlite3_stmt* stmt, std::string_view sql);
  [[noreturn]] void fail(std::string_view what, int code) const;

  sqlite3* db_;
  std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> statements_;
  std::array<Recent, kRecentSlots> recent_{};
  std::function<void(std::string_view)> writeObserver_;
  std::function<void(std::string_view)> statementObserver_;
};

}  // namespace morvane
