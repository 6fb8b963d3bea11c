// Accessors, the migration (guard, create-all or upgrade, version stored last, all in
// one transaction), local state, and the statements of the typed writes.
#include "data/local/app_database.h"

#include <cassert>

#include "data/local/database_errors.h"
#include "data/local/migration_steps.h"

namespace morvane {
namespace {

// Builds the database's accessors and lists by expanding the same table and index lists under
// different macro definitions, so one new entry in a list reaches each expansion. The constructor
// hands the executor two hooks, one that checks the stored schema version and one that creates or
// upgrades the schema. Reads then go through the executor's read and writes through its run. The
// typed writes build their SQL text from column descriptions and bind the values separately.
#define INDEX(acc, name, table, statement) \
  constexpr IndexDescription acc##Index{name, table, statement};
#include "data/local/tables/indexes.def"
#include "data/local/tables/lookup_indexes.def"
#undef INDEX

}  // namespace

// An empty upgrade function falls back to runUpgradeSteps. Both hooks capture this, so the object
// must stay at its address for as long as the executor may call them.
AppDatabase::AppDatabase(std::unique_ptr<QueryExecutor> executor, UpgradeSteps upgrade)
    : executor_(std::move(executor)), upgrade_(upgrade ? std::move(upgrade) : runUpgradeSteps) {
  executor_->setOpenHooks(
      {[this](Connection& c) { guard(c); }, [this](Connection& c) { migrate(c); }});
}

// Closes the executor while the members its hooks reach through this still exist.
AppDatabase::~AppDatabase() { close(); }

#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  const Desc& AppDatabase::acc() const { return acc##_.get(this); }
// The table list also contains column and end markers; they expand to nothing here because an
// accessor needs only the TABLE line.
#define COLUMN(f, s, t, n, d, c)
#define END_TABLE()
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

#define INDEX(acc, name, table, statement) \
  const IndexDescription& AppDatabase::acc() const { return acc##Index; }
#include "data/local/tables/indexes.def"
#include "data/local/tables/lookup_indexes.def"
#undef INDEX

std::vector<const IndexDescription*> AppDatabase::lookupIndexes() const {
  return {
#define INDEX(acc, name, table, statement) &acc(),
#include "data/local/tables/lookup_indexes.def"
#undef INDEX
  };
}

std::vector<const TableDescription*> AppDatabase::allTables() const {
  return {
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) &acc(),
#define COLUMN(f, s, t, n, d, c)
#define END_TABLE()
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE
  };
}

// Tables come before indexes, so running the list in order finds each table in place before its
// index. The lookup indexes are left out because createLookupIndexes makes them separately.
std::vector<SchemaEntity> AppDatabase::allSchemaEntities() const {
  std::vector<SchemaEntity> out;
  for (const TableDescription* table : allTables()) out.emplace_back(table);
#define INDEX(acc, name, table, statement) out.emplace_back(&acc());
#include "data/local/tables/indexes.def"
#undef INDEX
  return out;
}

MigrationStrategy AppDatabase::migration() const {
  return {[](Migrator& m) { m.createAll(); }, upgrade_};
}

void AppDatabase::guard(Connection& connection) const {
  // A file from a later release is refused before anything (even a pragma) writes it.
  const int stored = connection.userVersion();
  // A new file reads as version 0 and passes, as does any version up to kSchemaVersion.
  if (stored > kSchemaVersion || stored < 0) throw DatabaseTooNew(stored);
}

void AppDatabase::migrate(Connection& connection) {
  const int stored = connection.userVersion();
  if (stored == kSchemaVersion) {
    // Runs even when the version is current, so an index added to the lookup list reaches existing
    // files without a new schema version. Each of those statements must therefore succeed when its
    // index already exists.
    createLookupIndexes(connection);
    return;
  }
  const MigrationStrategy strategy = migration();
  // IMMEDIATE takes the write lock at once, so the steps cannot fail halfway on turning a read
  // lock into a write lock.
  connection.execute("BEGIN IMMEDIATE");
  try {
    Migrator migrator(connection, *this);
    if (stored == 0) {
      strategy.onCreate(migrator);
    } else {
      strategy.onUpgrade(migrator, stored, kSchemaVersion);
    }
    // Comes after the create or upgrade steps because the indexes need their tables and columns.
    createLookupIndexes(connection);
    connection.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    connection.execute("COMMIT");
  } catch (...) {
    // SQLite ends the transaction itself after some errors, such as a full disk, and a ROLLBACK
    // would then fail. A failure of the rollback is swallowed so that the caller gets the error
    // that stopped the migration.
    if (connection.inTransaction()) {
      try {
        connection.execute("ROLLBACK");
      } catch (...) {
      }
    }
    throw;
  }
}

void AppDatabase::createLookupIndexes(Connection& connection) const {
  for (const IndexDescription* index : lookupIndexes()) connection.execute(index->createStatement);
}

// A missing key gives none, while a stored empty text gives an empty string.
std::optional<std::string> AppDatabase::stateValue(std::string_view key) {
  const auto rows = select(localState(), "WHERE \"key\" = ?", {std::string(key)});
  if (rows.empty()) return std::nullopt;
  return rows.front().value;
}

void AppDatabase::setState(std::string_view key, std::string_view value) {
  // Both columns are texts that may not be null, which a view always gives: bound where
  // they lie, since an operation kept until the server confirms it is a long text.
  executeBinding(
      "INSERT INTO local_state (key, value) VALUES (?, ?) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      [&](StatementBinder& bind) {
        bind.text(key);
        bind.text(value);
      });
}

std::int64_t AppDatabase::execute(std::string_view sql, const SqlArgs& args) {
  return executor_->run([&](Connection& c) { return c.execute(sql, args); });
}

std::int64_t AppDatabase::executeBinding(std::string_view sql, const BindValues& bind) {
  return executor_->run([&](Connection& c) { return c.execute(sql, bind); });
}

std::vector<ResultRow> AppDatabase::query(std::string_view sql, const SqlArgs& args) {
  return executor_->read([&](Connection& c) { return c.query(sql, args); }, false);
}

// Calls onRow inside the read, row by row, instead of collecting the result first as query does.
void AppDatabase::forEachRow(std::string_view sql, const SqlArgs& args,
                             const std::function<void(const RowCursor&)>& onRow) {
  executor_->read([&](Connection& c) { c.forEachRow(sql, args, onRow); }, false);
}

// The tail goes into the statement as it stands, so values belong in bound arguments. Table items
// with alias i and tail "WHERE n = ?" gives, quoting aside, SELECT * FROM items AS i WHERE n = ?.
std::string AppDatabase::selectStatement(const TableDescription& table,
                                         std::string_view tail) const {
  std::string sql = "SELECT * FROM " + quoteIdentifier(table.tableName());
  if (table.aliasedName() != table.tableName())
    sql += " AS " + quoteIdentifier(table.aliasedName());
  if (!tail.empty()) {
    sql += ' ';
    sql += tail;
  }
  return sql;
}

// Compares the first primary key column only, so the table must have a key, and a single column
// must identify the row.
std::string AppDatabase::keyCondition(const TableDescription& table) const {
  return quoteIdentifier(table.primaryKey().front()->sqlName()) + " = ?";
}

std::int64_t AppDatabase::insertColumns(const TableDescription& table, const ColumnValues& values,
                                        InsertMode mode, bool upsert) {
  std::string sql = "INSERT";
  if (mode == InsertMode::OrIgnore) sql += " OR IGNORE";
  if (mode == InsertMode::OrReplace) sql += " OR REPLACE";
  sql += " INTO " + quoteIdentifier(table.tableName());
  SqlArgs args;
  std::string names;
  std::string marks;
  std::string updates;
  // SQLite calls the row that could not be inserted "excluded"; describing the table under that
  // alias makes qualifiedName refer to the new values.
  const TableDescription excluded(table.schema(), this, std::string("excluded"));
  for (const auto& [name, value] : values) {
    // Only the table's own column names reach the statement text.
    const Column* column = table.columnBySqlName(name);
    if (column == nullptr) throw DatabaseError("No column " + name + " in " + table.aliasedName());
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
      updates += ", ";
    }
    names += quoteIdentifier(column->sqlName());
    marks += "?";
    updates += quoteIdentifier(column->sqlName()) + " = " +
               excluded.columnBySqlName(name)->qualifiedName();
    args.push_back(value);
  }
  // Without columns SQLite's form is DEFAULT VALUES, and the upsert flag has no effect.
  if (names.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    sql += " (" + names + ") VALUES (" + marks + ")";
    if (upsert) {
      sql += " ON CONFLICT (" + quoteIdentifier(table.primaryKey().front()->sqlName()) +
             ") DO UPDATE SET " + updates;
    }
  }
  // The rowid is read in the same run as the insert, before other work can use the connection.
  // SQLite leaves it unchanged when OR IGNORE skips the row or an upsert updates one.
  return executor_->run([&](Connection& c) {
    c.execute(sql, args);
    return c.lastInsertRowid();
  });
}

std::int64_t AppDatabase::updateColumns(const TableDescription& table, const ColumnValues& values,
                                        std::string_view where, const SqlArgs& args) {
  // An empty SET list is not valid SQL, so nothing is run.
  if (values.empty()) return 0;
  std::string sql = "UPDATE " + quoteIdentifier(table.tableName()) + " SET ";
  SqlArgs bound;
  bool first = true;
  for (const auto& [name, value] : values) {
    const Column* column = table.columnBySqlName(name);
    if (column == nullptr) throw DatabaseError("No column " + name + " in " + table.aliasedName());
    if (!first) sql += ", ";
    first = false;
    sql += quoteIdentifier(column->sqlName()) + " = ?";
    bound.push_back(value);
  }
  // An empty condition updates every row of the table.
  if (!where.empty()) {
    sql += " WHERE ";
    sql += where;
  }
  // The condition's arguments follow the new values because its marks come last: SET a = ?, b = ?
  // WHERE id = ? binds a, b, then id.
  bound.insert(bound.end(), args.begin(), args.end());
  return execute(sql, bound);
}

void AppDatabase::notifyAllTablesChanged() {
  std::set<std::string> names;
  // Uses the real table names, not the aliases.
  for (const TableDescription* table : allTables()) names.emplace(table->tableName());
  executor_->markTablesChanged(names);
}

void AppDatabase::setStatementObserver(std::function<void(std::string_view)> observer) {
  executor_->setStatementObserver(std::move(observer));
}

void AppDatabase::close() { executor_->close(); }

}  // namespace morvane
