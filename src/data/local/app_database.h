// The local database of one business: the 36 table and 16 index descriptions of schema
// version 58 (and two lookup indexes every opening makes when missing), the migration that builds a
// new file or upgrades an older one, the computer-local key/value state, and the typed writes
// (insert, update, upsert) and reads over its query executor. Every engine part that stores or
// reads business data goes through one AppDatabase; it is safe to call from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/local/migration.h"
#include "data/local/query_executor.h"
#include "data/local/tables.h"

namespace morvane {

// A table or an index, in the order a new database creates them.
using SchemaEntity = std::variant<const TableDescription*, const IndexDescription*>;

// The upgrade from a stored version to the current one (migration_steps by default).
using UpgradeSteps = std::function<void(Migrator&, int fromVersion, int toVersion)>;

struct MigrationStrategy {
  std::function<void(Migrator&)> onCreate;
  UpgradeSteps onUpgrade;
};

enum class InsertMode { Plain, OrIgnore, OrReplace };

class AppDatabase {
 public:
  static constexpr int kSchemaVersion = 58;

  // Binds the database to the executor's connection; nothing is opened until the
  // first statement, which opens, guards and migrates it.
  explicit AppDatabase(std::unique_ptr<QueryExecutor> executor, UpgradeSteps upgrade = {});
  ~AppDatabase();
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  // ---- the 36 table accessors, each description made on first use
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) const Desc& acc() const;
#define COLUMN(f, s, t, n, d, c)
#define END_TABLE()
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

  // ---- the 16 index accessors
#define INDEX(acc, name, table, statement) const IndexDescription& acc() const;
#include "data/local/tables/indexes.def"
  // ---- the two lookup indexes that every opening makes when missing
#include "data/local/tables/lookup_indexes.def"
#undef INDEX
  std::vector<const IndexDescription*> lookupIndexes() const;

  std::vector<const TableDescription*> allTables() const;
  std::vector<SchemaEntity> allSchemaEntities() const;
  int schemaVersion() const { return kSchemaVersion; }
  MigrationStrategy migration() const;

  // ---- computer-local state (table local_state)
  std::optional<std::string> stateValue(std::string_view key);
  // Stores the value under the key, replacing an earlier one.
  void setState(std::string_view key, std::string_view value);

  // ---- running work: inline when already on this database's work, else in order
  template <class F>
  auto run(F&& work) -> std::invoke_result_t<F&> {
    return executor_->run([&](Connection&) { return work(); });
  }
  // Read-only work that reads as one piece: one read transaction on a read connection of
  // its own, so a save never waits behind it; inside work on the worker (a transaction,
  // a nested call) it runs there and sees what that work wrote. `run` and `transaction`
  // stay on the worker.
  template <class F>
  auto read(F&& work) -> std::invoke_result_t<F&> {
    return executor_->read([&](Connection&) { return work(); });
  }
  // Runs `job` later on one of the database's reader threads (at once on a database
  // without a worker); a job posted after closing does not run.
  void postToReader(std::function<void()> job) { executor_->postToReader(std::move(job)); }
  // A transaction, or a savepoint inside an open one; all or nothing.
  template <class F>
  auto transaction(F&& work) -> std::invoke_result_t<F&> {
    return executor_->transaction([&](Connection&) { return work(); });
  }
  // Work on the writer's connection itself, for what statements cannot do (recording
  // the changes of a piece of work to undo them later). Runs as `run` runs.
  template <class F>
  auto withConnection(F&& work) -> std::invoke_result_t<F&, Connection&> {
    return executor_->run([&](Connection& connection) { return work(connection); });
  }

  // ---- hand-written SQL, every value bound
  // Writes run on the worker; a query runs where a read runs (see `read`).
  std::int64_t execute(std::string_view sql, const SqlArgs& args = {});
  // A write whose values `bind` binds from where they lie (see StatementBinder).
  std::int64_t executeBinding(std::string_view sql, const BindValues& bind);
  std::vector<ResultRow> query(std::string_view sql, const SqlArgs& args = {});
  // Steps the statement and hands each row to `onRow` as it comes (see RowCursor), so a
  // long result is never held whole. Read as query() reads: inside a read, in its
  // transaction on the reading thread; inside work on the database, there; otherwise on
  // the caller's thread. `onRow` runs where the statement runs.
  void forEachRow(std::string_view sql, const SqlArgs& args,
                  const std::function<void(const RowCursor&)>& onRow);

  // Reads the rows of `table` chosen by `tail` ("WHERE ... ORDER BY ...", may be empty).
  template <class Table>
  std::vector<typename Table::RowType> select(const Table& table, std::string_view tail = {},
                                              const SqlArgs& args = {}) {
    const auto rows = query(selectStatement(table, tail), args);
    std::vector<typename Table::RowType> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(table.map(row));
    return out;
  }

  // ---- typed writes, each after the table's integrity check
  // Inserts a companion or row record; returns the new row's id (an ignored row
  // leaves SQLite's last row id as it was).
  template <class Table, class Instance>
  std::int64_t insert(const Table& table, const Instance& instance,
                      InsertMode mode = InsertMode::Plain) {
    TableDescription::throwIfInvalid(table.validateIntegrity(instance, true), instance.toString());
    return insertColumns(table, instance.toColumns(), mode, false);
  }
  // Inserts, or on a conflict on the primary key updates that row with the columns given.
  template <class Table, class Instance>
  void upsert(const Table& table, const Instance& instance) {
    TableDescription::throwIfInvalid(table.validateIntegrity(instance, true), instance.toString());
    insertColumns(table, instance.toColumns(), InsertMode::Plain, true);
  }
  // Writes the companion's present values into the rows that `where` ("id = ?")
  // chooses; returns the number of rows changed (0 when the companion writes nothing).
  template <class Table>
  std::int64_t update(const Table& table, const typename Table::CompanionType& changes,
                      std::string_view where, const SqlArgs& args = {}) {
    TableDescription::throwIfInvalid(table.validateIntegrity(changes, false), changes.toString());
    return updateColumns(table, changes.toColumns(), where, args);
  }
  // update of the one row whose primary key is `key`.
  template <class Table>
  std::int64_t updateByKey(const Table& table, const typename Table::CompanionType& changes,
                           SqlValue key) {
    return update(table, changes, keyCondition(table), {std::move(key)});
  }

  // ---- table-change notices
  TableChangeNotices& tableChanges() { return executor_->tableChanges(); }
  // For wholesale replacements (a restore): every table counts as changed at the next
  // commit, or at once outside a transaction.
  void notifyAllTablesChanged();

  // Sees every statement's text from now on, the worker's and the read connections' (set
  // while no work runs); it is called one statement at a time.
  void setStatementObserver(std::function<void(std::string_view)> observer);

  // Closes the connection and ends the worker; the database cannot be opened again.
  void close();
  bool isClosed() const { return executor_->isClosed(); }

 private:
  template <class T>
  struct Lazy {
    mutable std::once_flag once;
    mutable std::optional<T> value;
    const T& get(const AppDatabase* db) const {
      std::call_once(once, [&] { value.emplace(db); });
      return *value;
    }
  };

  void guard(Connection& connection) const;
  void migrate(Connection& connection);
  void createLookupIndexes(Connection& connection) const;
  std::string selectStatement(const TableDescription& table, std::string_view tail) const;
  std::string keyCondition(const TableDescription& table) const;
  std::int64_t insertColumns(const TableDescription& table, const ColumnValues& values,
                             InsertMode mode, bool upsert);
  std::int64_t updateColumns(const TableDescription& table, const ColumnValues& values,
                             std::string_view where, const SqlArgs& args);

  std::unique_ptr<QueryExecutor> executor_;
  UpgradeSteps upgrade_;

#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) Lazy<Desc> acc##_;
#define COLUMN(f, s, t, n, d, c)
#define END_TABLE()
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE
};

}  // namespace morvane
