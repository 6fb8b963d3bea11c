// The five statements of a rebuild; column names come from the declarations only.
#include "data/local/upgrade/table_rebuild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/database_errors.h"

namespace morvane {
namespace {

// Matches on the SQL name, so the result does not depend on which accessor a rebuild lists.
// nullptr means the column is copied.
const Column* findLeftOut(const AppDatabase& database, const TableRebuild& rebuild,
                          std::string_view sqlName) {
  for (ColumnRef ref : rebuild.leftOut) {
    if (ref(database).sqlName() == sqlName) return &ref(database);
  }
  return nullptr;
}

// Gives the SELECT side of one column: a renamed column is read under its old name, and another
// column under its own. With the rename of baseUnit from second_unit, the target is today's column
// name and the source is "second_unit".
std::string sourceOf(const AppDatabase& database, const TableRebuild& rebuild,
                     const Column& column) {
  for (const ColumnRename& rename : rebuild.renamed) {
    if (rename.column(database).sqlName() == column.sqlName()) {
      return quoteIdentifier(rename.oldName);
    }
  }
  return quoteIdentifier(column.sqlName());
}

}  // namespace

void rebuildTable(Migrator& migrator, const TableRebuild& rebuild) {
  const AppDatabase& database = migrator.database();
  const TableDescription& table = rebuild.table(database);
  for (ColumnRef ref : rebuild.leftOut) {
    const Column& column = ref(database);
    // The INSERT below does not name a left-out column, so SQLite fills it with its default or
    // NULL. Without either, the copy would fail on the first row.
    if (column.isRequiredOnInsert()) {
      throw DatabaseError("Cannot rebuild " + std::string(table.tableName()) + ": column " +
                          std::string(column.sqlName()) +
                          " is left out of the copy but has neither a default nor NULL.");
    }
  }

  // What depended on the old table goes with it and is made again on the new one.
  std::vector<std::string> dependents;
  // Read before the DROP, which also removes these rows from sqlite_master. Indexes that SQLite
  // makes itself for PRIMARY KEY and UNIQUE have a NULL sql; they come back with the new table's
  // declaration.
  for (const ResultRow& row : migrator.query(
           "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
           "AND sql IS NOT NULL ORDER BY rowid",
           {std::string(table.tableName())})) {
    dependents.push_back(std::get<std::string>(row.at("sql")));
  }

  const std::string temporaryName = std::string(kRebuildPrefix) + std::string(table.tableName());
  const TableDescription copy(table.schema(), &database, temporaryName);
  migrator.createTable(copy);

  std::string targets;
  std::string sources;
  for (const Column* column : table.columns()) {
    if (findLeftOut(database, rebuild, column->sqlName()) != nullptr) continue;
    // Both lists grow in the same pass, because the INSERT pairs them by position and not by name.
    if (!targets.empty()) {
      targets += ", ";
      sources += ", ";
    }
    targets += quoteIdentifier(column->sqlName());
    sources += sourceOf(database, rebuild, *column);
  }
  migrator.execute("INSERT INTO " + quoteIdentifier(temporaryName) + " (" + targets + ") SELECT " +
                   sources + " FROM " + quoteIdentifier(table.tableName()));
  // The old table has to go before the rename, since its name must be free.
  migrator.execute("DROP TABLE " + quoteIdentifier(table.tableName()));
  migrator.execute("ALTER TABLE " + quoteIdentifier(temporaryName) + " RENAME TO " +
                   quoteIdentifier(table.tableName()));
  // The statements name the table by its final name, so they can run only after the rename. Their
  // text is unchanged, so an index among them must cover columns that the new table still has.
  for (const std::string& statement : dependents) migrator.execute(statement);
}

}  // namespace morvane
