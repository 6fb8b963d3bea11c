// SQLite C API calls of one connection. Prepared statements are kept by their text, with
// the labels that their result rows share, and reset after each use; a failed step leaves
// the statement reset so it can run again.
#include "data/local/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>

#include "core/platform/owner_only_file.h"
#include "data/local/database_errors.h"

namespace morvane {
namespace {

constexpr std::size_t kMaxKeptStatements = 200;
// A connection is used by one thread at a time (its owner's worker, or callers under the
// owner's lock), so SQLite's own per-call locking of the connection is left out.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

// Resets a kept statement however the step that used it ended. Its bindings stay: they
// point into values that are gone, and no statement steps before binding every value anew.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() { sqlite3_reset(stmt); }
};

std::unique_ptr<Connection> openWith(const std::string& name, int flags,
                                     std::unique_ptr<Connection> (*make)(sqlite3*)) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw DatabaseError("Cannot open the database " + name + ": " + message, rc);
  }
  sqlite3_extended_result_codes(db, 1);
  return make(db);
}

[[noreturn]] void throwWrongCount(sqlite3_stmt* stmt, std::size_t given) {
  throw DatabaseError("Statement \"" + std::string(sqlite3_sql(stmt)) + "\" takes " +
                      std::to_string(sqlite3_bind_parameter_count(stmt)) + " values, given " +
                      std::to_string(given));
}

// Whether the kept labels are still those of the statement's result columns.
bool layoutFits(const ResultRow::Layout* layout, sqlite3_stmt* stmt) {
  if (layout == nullptr) return false;
  const int columns = sqlite3_column_count(stmt);
  if (layout->slotOfColumn.size() != static_cast<std::size_t>(columns)) return false;
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    if (name == nullptr || layout->labels[layout->slotOfColumn[c]] != name) return false;
  }
  return true;
}

std::shared_ptr<const ResultRow::Layout> layoutOf(sqlite3_stmt* stmt) {
  const int columns = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    if (name == nullptr) throw std::bad_alloc();
    names.emplace_back(name);
  }
  auto layout = std::make_shared<ResultRow::Layout>();
  layout->labels = names;
  std::sort(layout->labels.begin(), layout->labels.end());
  layout->labels.erase(std::unique(layout->labels.begin(), layout->labels.end()),
                       layout->labels.end());
  layout->slotOfColumn.reserve(names.size());
  for (const std::string& name : names) {
    const auto at = std::lower_bound(layout->labels.begin(), layout->labels.end(), name);
    layout->slotOfColumn.push_back(static_cast<std::size_t>(at - layout->labels.begin()));
  }
  return layout;
}

// Stores column `c` of the current row in `value`; a later column of the same label
// overwrites an earlier one.
void readColumn(sqlite3_stmt* stmt, int c, SqlValue& value) {
  switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
      value = static_cast<std::int64_t>(sqlite3_column_int64(stmt, c));
      break;
    case SQLITE_FLOAT:
      value = sqlite3_column_double(stmt, c);
      break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      value.emplace<std::string>(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
      break;
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
      value = SqlBlob{{bytes, bytes + size}};
      break;
    }
    default:
      value = SqlValue{};
      break;
  }
}

}  // namespace

std::unique_ptr<Connection> Connection::openFile(const std::filesystem::path& file) {
  // SQLite gives the journal files the database file's mode; ones left by an older
  // build with wider rights are narrowed too. A file that is there already is narrowed by
  // its path only: opening and closing a descriptor of it would drop the POSIX locks that
  // this process's other connections hold on it, and another process could then reset
  // the write-ahead log under them.
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) {
    ensureOwnerOnlyFile(file);
  } else {
    restrictToOwner(file);
  }
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    restrictToOwner(file.string() + journal);
  }
  return openWith(file.string(), kOpenFlags,
                  [](sqlite3* db) { return std::unique_ptr<Connection>(new Connection(db)); });
}

std::unique_ptr<Connection> Connection::openInMemory() {
  return openWith(":memory:", kOpenFlags,
                  [](sqlite3* db) { return std::unique_ptr<Connection>(new Connection(db)); });
}

Connection::~Connection() {
  for (auto& [sql, kept] : statements_) sqlite3_finalize(kept.stmt);
  sqlite3_update_hook(db_, nullptr, nullptr);
  sqlite3_trace_v2(db_, 0, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

void Connection::fail(std::string_view what, int code) const {
  throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_), code);
}

Connection::Kept& Connection::prepare(std::string_view sql) {
  Recent& recent = recent_[(reinterpret_cast<std::uintptr_t>(sql.data()) >> 3) % kRecentSlots];
  if (recent.text != nullptr && recent.address == sql.data() && *recent.text == sql) {
    return *recent.kept;
  }
  auto& [text, kept] = prepareByText(sql);
  recent = Recent{sql.data(), &text, &kept};
  return kept;
}

void Connection::forgetStatements() {
  for (auto& [text, kept] : statements_) sqlite3_finalize(kept.stmt);
  statements_.clear();
  recent_.fill(Recent{});
}

Connection::KeptEntry& Connection::prepareByText(std::string_view sql) {
  if (const auto it = statements_.find(sql); it != statements_.end()) return *it;
  const std::string key(sql);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, key.c_str(), static_cast<int>(key.size()), &stmt, &tail);
  if (rc != SQLITE_OK) fail("Cannot prepare \"" + key + "\"", rc);
  if (stmt == nullptr) throw DatabaseError("No statement in \"" + key + "\"");
  if (tail != nullptr &&
      std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) {
    sqlite3_finalize(stmt);
    throw DatabaseError("More than one statement in \"" + key + "\"");
  }
  if (statements_.size() >= kMaxKeptStatements) forgetStatements();
  return *statements_.emplace(key, Kept{stmt, nullptr}).first;
}

// The values are bound without a copy: `args` outlives the statement's run, and every
// run binds every value.
void Connection::bindAll(sqlite3_stmt* stmt, const SqlArgs& args) {
  // A list that does not fit binds nothing.
  if (static_cast<int>(args.size()) != sqlite3_bind_parameter_count(stmt)) {
    throwWrongCount(stmt, args.size());
  }
  bindAll(stmt, [&](StatementBinder& binder) {
    for (const SqlValue& v : args) binder.value(v);
  });
}

void Connection::bindAll(sqlite3_stmt* stmt, const BindValues& bind) {
  StatementBinder binder(stmt);
  bind(binder);
  if (binder.count() != sqlite3_bind_parameter_count(stmt)) {
    throwWrongCount(stmt, static_cast<std::size_t>(binder.count()));
  }
}

std::int64_t Connection::stepToEnd(sqlite3_stmt* stmt, std::string_view sql) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail("\"" + std::string(sql) + "\" failed", rc);
  return sqlite3_changes64(db_);
}

std::int64_t Connection::execute(std::string_view sql, const SqlArgs& args) {
  sqlite3_stmt* stmt = prepare(sql).stmt;
  ResetOnExit reset{stmt};
  bindAll(stmt, args);
  return stepToEnd(stmt, sql);
}

std::int64_t Connection::execute(std::string_view sql, const BindValues& bind) {
  sqlite3_stmt* stmt = prepare(sql).stmt;
  ResetOnExit reset{stmt};
  bindAll(stmt, bind);
  return stepToEnd(stmt, sql);
}

std::vector<ResultRow> Connection::query(std::string_view sql, const SqlArgs& args) {
  Kept& kept = prepare(sql);
  sqlite3_stmt* stmt = kept.stmt;
  ResetOnExit reset{stmt};
  bindAll(stmt, args);
  std::vector<ResultRow> rows;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (!layoutFits(kept.layout.get(), stmt)) kept.layout = layoutOf(stmt);
  }
  const ResultRow::Layout* layout = kept.layout.get();
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    ResultRow& row = rows.emplace_back(kept.layout);
    const std::size_t columns = layout->slotOfColumn.size();
    for (std::size_t c = 0; c < columns; ++c) {
      readColumn(stmt, static_cast<int>(c), row.slot(layout->slotOfColumn[c]));
    }
  }
  if (rc != SQLITE_DONE) fail("\"" + std::string(sql) + "\" failed", rc);
  return rows;
}

void Connection::forEachRow(std::string_view sql, const SqlArgs& args,
                            const std::function<void(const RowCursor&)>& onRow) {
  sqlite3_stmt* stmt = prepare(sql).stmt;
  ResetOnExit reset{stmt};
  bindAll(stmt, args);
  const RowCursor row(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(row);
  if (rc != SQLITE_DONE) fail("\"" + std::string(sql) + "\" failed", rc);
}

std::int64_t Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

bool Connection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

int Connection::userVersion() {
  const auto rows = query("PRAGMA user_version");
  const auto& value = rows.at(0).begin()->second;
  return static_cast<int>(std::get<std::int64_t>(value));
}

void Connection::setWriteObserver(std::function<void(std::string_view)> observer) {
  writeObserver_ = std::move(observer);
  sqlite3_update_hook(
      db_,
      writeObserver_ ? +[](void* self, int, const char*, const char* table,
                           sqlite3_int64) { static_cast<Connection*>(self)->writeObserver_(table); }
                     : nullptr,
      this);
}

void Connection::setStatementObserver(std::function<void(std::string_view)> observer) {
  statementObserver_ = std::move(observer);
  if (!statementObserver_) {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    return;
  }
  sqlite3_trace_v2(
      db_, SQLITE_TRACE_STMT,
      [](unsigned, void* self, void* stmt, void*) -> int {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        static_cast<Connection*>(self)->statementObserver_(sql ? sql : "");
        return 0;
      },
      this);
}

}  // namespace morvane
