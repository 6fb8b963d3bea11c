// The restore's steps: write the copy, prove it opens as a business database at the
// current schema, attach it, replace table by table by the fixed names and columns of
// our own schema, detach, announce that every table changed, remove the copy.
#include "data/backup/restore.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/backup/backup_errors.h"
#include "data/backup/backup_files.h"
#include "data/local/connection.h"
#include "data/local/database_errors.h"
#include "data/local/migration_steps.h"
#include "data/local/open_database.h"
#include "data/local/query_executor.h"

namespace morvane {
namespace {

// The table's columns, quoted, in their declared order.
std::string columnList(const TableDescription& table) {
  std::string columns;
  for (const Column* column : table.columns()) {
    if (!columns.empty()) columns += ", ";
    columns += quoteIdentifier(column->sqlName());
  }
  return columns;
}

// Whether a row of the copy is longer than kMostRestoredRowBytes, by the sum of its
// values' lengths: a read of every row taken apart, value by value.
bool holdsLongerRows(Connection& raw) {
  const auto tables =
      raw.query("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0");
  for (const auto& table : tables) {
    const auto* name = std::get_if<std::string>(&table.begin()->second);
    if (name == nullptr) continue;
    std::string length;
    for (const auto& column : raw.query("SELECT name FROM pragma_table_info(?)", {*name})) {
      const auto* columnName = std::get_if<std::string>(&column.begin()->second);
      if (columnName == nullptr) continue;
      if (!length.empty()) length += " + ";
      length += "coalesce(length(CAST(" + quoteIdentifier(*columnName) + " AS BLOB)), 0)";
    }
    if (length.empty()) continue;
    const auto longer = raw.query(
        "SELECT count(*) AS n FROM " + quoteIdentifier(*name) + " WHERE " + length + " > ?",
        {static_cast<std::int64_t>(kMostRestoredRowBytes)});
    const auto* n = std::get_if<std::int64_t>(&longer.front().begin()->second);
    if (n == nullptr || *n != 0) return true;
  }
  return false;
}

// The same by SQLite's page statistics: the longest record (a row's values together as
// stored, header included) of any table or index, from one read of every page without
// taking a row apart. Empty when this SQLite is built without the statistics.
std::optional<bool> holdsLongerRecords(Connection& raw) {
  std::vector<ResultRow> longest;
  try {
    longest = raw.query("SELECT coalesce(max(mx_payload), 0) AS n FROM dbstat");
  } catch (const DatabaseError&) {
    return std::nullopt;
  }
  const auto* n = std::get_if<std::int64_t>(&longest.front().begin()->second);
  return n == nullptr || *n > static_cast<std::int64_t>(kMostRestoredRowBytes);
}

// Refuses a copy with a row longer than kMostRestoredRowBytes: copying rows holds one
// whole row in memory, so a crafted value of a gigabyte would take the computer's memory.
// SQLite itself stops at a longer single value before reading it.
void checkRowSizes(Connection& raw) {
  sqlite3_limit(raw.handle(), SQLITE_LIMIT_LENGTH, static_cast<int>(kMostRestoredRowBytes));
  const std::optional<bool> longer = holdsLongerRecords(raw);
  if (longer ? *longer : holdsLongerRows(raw))
    throw DamagedBackup("the database inside holds a row longer than " +
                        std::to_string(kMostRestoredRowBytes) + " bytes");
}

// Opens the copy the way a business database opens (guard and upgrade steps) with
// SQL in the file's schema (triggers, views, defaults) limited to harmless functions,
// after SQLite has checked every page of it and every index against its table's rows
// (not only the pages: a table whose rows go over whole takes its indexes' entries
// with it). Whatever the copy itself fails with is damage in the backup, told apart
// from a failure of the open business.
void checkRestorable(const std::filesystem::path& file, const std::string& businessId) {
  try {
    {
      // An empty file, or any SQLite file that never held our schema, would otherwise be
      // created afresh as an empty business and restored as one.
      const auto raw = Connection::openFile(file);
      raw->execute("PRAGMA trusted_schema = OFF");
      const auto verdict = raw->query("PRAGMA integrity_check(1)");
      const auto* text = verdict.size() == 1
                             ? std::get_if<std::string>(&verdict.front().begin()->second)
                             : nullptr;
      if (text == nullptr || *text != "ok") {
        throw DamagedBackup("the database inside the backup fails its integrity check");
      }
      if (raw->userVersion() == 0)
        throw DamagedBackup("the database inside the backup is not a business database");
      checkRowSizes(*raw);
    }
    AppDatabase copy(QueryExecutor::forFile(file), [](Migrator& m, int from, int to) {
      m.execute("PRAGMA trusted_schema = OFF");
      runUpgradeSteps(m, from, to);
    });
    copy.execute("PRAGMA trusted_schema = OFF");
    const auto businesses = copy.query("SELECT id FROM business");
    const auto* id = businesses.size() == 1
                         ? std::get_if<std::string>(&businesses.front().begin()->second)
                         : nullptr;
    if (id == nullptr || *id != businessId)
      throw DamagedBackup("the database inside is not of the business its header names");
    // Every table and column the replacement copies must be there to be read.
    for (const TableDescription* table : copy.allTables()) {
      copy.query("SELECT " + columnList(*table) + " FROM " + quoteIdentifier(table->tableName()) +
                 " LIMIT 0");
    }
    copy.close();
  } catch (const DatabaseError& e) {
    throw DamagedBackup(e.what());
  } catch (const RowReadError& e) {
    throw DamagedBackup(e.what());
  }
}

class PausedSync {
 public:
  explicit PausedSync(SyncPause& sync) : sync_(sync) { sync_.pause(); }
  ~PausedSync() { sync_.resume(); }
  PausedSync(const PausedSync&) = delete;
  PausedSync& operator=(const PausedSync&) = delete;

 private:
  SyncPause& sync_;
};

// Keeps trusted_schema off on the open database while the copy is attached, and puts
// the connection's own setting back afterwards.
class DistrustedSchema {
 public:
  explicit DistrustedSchema(AppDatabase& database) : database_(database) {
    // The worker's own connection's setting (a lone read would ask a read connection).
    const auto rows = database_.run([&] { return database_.query("PRAGMA trusted_schema"); });
    const auto* value =
        rows.empty() ? nullptr : std::get_if<std::int64_t>(&rows[0].begin()->second);
    wasTrusted_ = value != nullptr && *value != 0;
    database_.execute("PRAGMA trusted_schema = OFF");
  }
  ~DistrustedSchema() {
    if (!wasTrusted_) return;
    try {
      database_.execute("PRAGMA trusted_schema = ON");
    } catch (...) {
      // The database is closing; there is no setting left to put back.
    }
  }
  DistrustedSchema(const DistrustedSchema&) = delete;
  DistrustedSchema& operator=(const DistrustedSchema&) = delete;

 private:
  AppDatabase& database_;
  bool wasTrusted_ = false;
};

void detach(AppDatabase& database) { database.execute("DETACH DATABASE restored"); }

// The names of a table's columns in their order, hidden ones included, in the open
// database ("main") or the attached copy ("restored").
std::vector<std::string> columnsIn(AppDatabase& database, const std::string& schema,
                                   const TableDescription& table) {
  std::vector<std::string> names;
  for (const auto& row : database.query("SELECT name FROM pragma_table_xinfo(?, ?)",
                                        {std::string(table.tableName()), schema})) {
    const auto* name = std::get_if<std::string>(&row.begin()->second);
    names.push_back(name == nullptr ? std::string() : *name);
  }
  return names;
}

// Whether the copy's table has exactly our columns, in the open table's order: then its
// rows go over whole, as SQLite stores them, instead of value by value. SQLite moves
// them so (and its indexes' entries with them, unchecked) only where the two tables'
// types, defaults, constraints and indexes agree too, and otherwise copies the same
// columns row by row, refusing what the open table refuses.
bool sameColumns(AppDatabase& database, const TableDescription& table) {
  std::vector<std::string> ours;
  for (const Column* column : table.columns()) ours.emplace_back(column->sqlName());
  return columnsIn(database, "main", table) == ours &&
         columnsIn(database, "restored", table) == ours;
}

// A row the open database refuses (a duplicate key, a missing value) rolls the whole
// replacement back at once: the restore is all or nothing, so no statement needs a
// journal of its own to undo just itself. Such a journal would keep the old contents of
// every page a copied table reuses, in memory (temporary storage is kept there), which
// over an open business is about the size of its largest tables.
void replaceTables(AppDatabase& database) {
  database.transaction([&] {
    for (const TableDescription* table : database.allTables()) {
      const std::string name = quoteIdentifier(table->tableName());
      const std::string columns = columnList(*table);
      database.execute("DELETE FROM " + name);
      database.execute(sameColumns(database, *table)
                           ? "INSERT OR ROLLBACK INTO " + name + " SELECT * FROM restored." + name
                           : "INSERT OR ROLLBACK INTO " + name + " (" + columns + ") SELECT " +
                                 columns + " FROM restored." + name);
    }
    database.setState(kRestoredFromBackupKey, "1");
  });
}

}  // namespace

void restoreInto(AppDatabase& database, const Bytes& bytes, const std::string& businessId,
                 const std::filesystem::path& temporaryFolder, SyncPause& sync) {
  const ScopedTemporaryDirectory directory(temporaryFolder, "billing-restore");
  const std::filesystem::path file = directory.path() / "backup.sqlite";
  writeFileFlushed(file, bytes);
  restoreFrom(database, file, businessId, sync);
}

void restoreFrom(AppDatabase& database, const std::filesystem::path& file,
                 const std::string& businessId, SyncPause& sync) {
  checkRestorable(file, businessId);

  const PausedSync paused(sync);
  const DistrustedSchema distrusted(database);
  database.execute("ATTACH DATABASE ? AS restored", {file.string()});
  try {
    replaceTables(database);
  } catch (...) {
    try {
      detach(database);
    } catch (...) {
      // The replacement's own failure is the one to report.
    }
    throw;
  }
  detach(database);
  database.notifyAllTablesChanged();
}

void restoreOnThisComputer(const Paths& paths, const UnpackedBackup& backup, bool syncs,
                           const std::function<void()>& open) {
  // No sync engine runs for a business that is not open.
  struct NoSync : SyncPause {
    void pause() override {}
    void resume() override {}
  } none;
  const std::string& id = backup.header.businessId;
  std::error_code ignored;
  const bool existed =
      std::filesystem::exists(businessDatabasePath(paths.documents(), id), ignored);
  try {
    {
      const std::unique_ptr<AppDatabase> database = openBusinessDatabase(paths, id);
      try {
        restoreFrom(*database, backup.database, id, none);
        if (!syncs) clearRestoreMark(*database);
      } catch (...) {
        database->close();
        throw;
      }
      database->close();
    }
    open();
  } catch (...) {
    // A business made only for this restore would later open as if it were the shop's.
    try {
      if (!existed) deleteBusinessDatabase(paths, id);
    } catch (...) {
      // The restore's own failure is the one to report.
    }
    throw;
  }
}

void clearRestoreMark(AppDatabase& database) { database.setState(kRestoredFromBackupKey, "0"); }

bool waitingForRestoreSync(AppDatabase& database) {
  return database.stateValue(kRestoredFromBackupKey) == "1";
}

}  // namespace morvane
