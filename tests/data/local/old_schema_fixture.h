// Databases as an earlier release wrote them, for the upgrade tests. The schema of a
// stored version is derived from the upgrade step list itself: today's declarations
// without what the steps that run for that version add, the tables and indexes they
// create left out, and for the rebuilt table its old columns in place of the new ones.
// Rows get a value per column that names the column and the row, so a value that lands
// in the wrong column or is lost shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/connection.h"
#include "data/local/upgrade/upgrade_steps.h"

namespace morvane::old_schema {

struct OldTable {
  const TableDescription* table;
  // In column order; the columns a rebuild renames carry their old names.
  std::vector<ColumnSpec> columns;
  // Old name of a column to the current column that takes its values.
  std::map<std::string, std::string, std::less<>> renamedTo;
};

struct OldSchema {
  int version;
  std::vector<OldTable> tables;
  std::vector<const IndexDescription*> indexes;

  const OldTable* find(std::string_view tableName) const {
    for (const OldTable& t : tables) {
      if (t.table->tableName() == tableName) return &t;
    }
    return nullptr;
  }
};

inline OldSchema schemaAt(const AppDatabase& db, int version) {
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> added;
  // The old names point into the step list, which lives as long as the program.
  std::map<std::string, std::map<std::string, std::string_view, std::less<>>, std::less<>> renamed;
  std::set<std::string, std::less<>> createdTables;
  std::set<std::string, std::less<>> createdIndexes;
  for (const UpgradeStep& step : upgradeSteps()) {
    if (!step.runsFrom(version)) continue;
    for (const UpgradeAction& action : step.actions) {
      if (!action.runsFrom(version)) continue;
      switch (action.kind) {
        case UpgradeAction::Kind::AddColumn:
          added[std::string(action.table(db).tableName())].emplace(action.column(db).sqlName());
          break;
        case UpgradeAction::Kind::CreateTable:
          createdTables.emplace(action.table(db).tableName());
          break;
        case UpgradeAction::Kind::CreateIndex:
          createdIndexes.emplace(action.index(db).name);
          break;
        case UpgradeAction::Kind::RebuildTable: {
          // Counted as adding every column it does not copy under the same name.
          const std::string table(action.table(db).tableName());
          for (const ColumnRename& r : action.rebuild->renamed) {
            added[table].emplace(r.column(db).sqlName());
            renamed[table].emplace(std::string(r.column(db).sqlName()), r.oldName);
          }
          for (ColumnRef c : action.rebuild->leftOut) added[table].emplace(c(db).sqlName());
          break;
        }
      }
    }
  }

  OldSchema schema{version, {}, {}};
  for (const TableDescription* table : db.allTables()) {
    const std::string name(table->tableName());
    if (createdTables.contains(name)) continue;
    OldTable old{table, {}, {}};
    for (const Column* column : table->columns()) {
      const std::string sqlName(column->sqlName());
      if (const auto it = renamed[name].find(sqlName); it != renamed[name].end()) {
        // The old column has the declaration of the one that replaces it.
        ColumnSpec spec = column->spec();
        spec.sqlName = it->second;
        old.columns.push_back(spec);
        old.renamedTo.emplace(std::string(it->second), sqlName);
      } else if (!added[name].contains(sqlName)) {
        old.columns.push_back(column->spec());
      }
    }
    schema.tables.push_back(std::move(old));
  }
  for (const SchemaEntity& entity : db.allSchemaEntities()) {
    if (const auto* index = std::get_if<const IndexDescription*>(&entity)) {
      if (!createdIndexes.contains((*index)->name)) schema.indexes.push_back(*index);
    }
  }
  return schema;
}

inline std::string createStatement(const OldTable& t) {
  std::string sql = "CREATE TABLE " + quoteIdentifier(t.table->tableName()) + " (";
  bool autoIncrementKey = false;
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += t.columns[i].definition();
    autoIncrementKey =
        autoIncrementKey || t.columns[i].constraint == ColumnConstraint::AutoIncrementKey;
  }
  if (!autoIncrementKey)
    sql += ", PRIMARY KEY (" + quoteIdentifier(t.table->schema().primaryKey) + ")";
  return sql + ")";
}

// The value that row `row` holds in the column, distinct per column and row.
inline SqlValue sampleValue(const ColumnSpec& column, int row) {
  const std::string name(column.sqlName);
  switch (column.type) {
    case ColumnType::Boolean:
      return std::int64_t{row % 2};
    case ColumnType::Integer:
    case ColumnType::DateTime:
      return static_cast<std::int64_t>(std::hash<std::string>{}(name) % 1000000) * 100 + row + 1;
    case ColumnType::Json:
      return "{\"column\":\"" + name + "\",\"row\":" + std::to_string(row) + "}";
    case ColumnType::Text:
      break;
  }
  return name + "#" + std::to_string(row);
}

// Inserts rows `first` to `first + count - 1`, every column given.
inline void insertSampleRows(const std::function<void(const std::string&, const SqlArgs&)>& execute,
                             std::string_view tableName, const std::vector<ColumnSpec>& columns,
                             int first, int count) {
  std::string names;
  std::string marks;
  for (const ColumnSpec& c : columns) {
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += quoteIdentifier(c.sqlName);
    marks += "?";
  }
  const std::string sql =
      "INSERT INTO " + quoteIdentifier(tableName) + " (" + names + ") VALUES (" + marks + ")";
  for (int row = first; row < first + count; ++row) {
    SqlArgs args;
    for (const ColumnSpec& c : columns) args.push_back(sampleValue(c, row));
    execute(sql, args);
  }
}

inline constexpr int kRowsPerTable = 3;

// Writes the file of `schema` with kRowsPerTable rows in every table and its version.
inline void writeOldFile(const std::filesystem::path& file, const OldSchema& schema) {
  const auto connection = Connection::openFile(file);
  connection->execute("BEGIN");
  for (const OldTable& t : schema.tables) connection->execute(createStatement(t));
  for (const IndexDescription* index : schema.indexes) connection->execute(index->createStatement);
  for (const OldTable& t : schema.tables) {
    insertSampleRows(
        [&](const std::string& sql, const SqlArgs& args) { connection->execute(sql, args); },
        t.table->tableName(), t.columns, 0, kRowsPerTable);
  }
  connection->execute("COMMIT");
  connection->execute("PRAGMA user_version = " + std::to_string(schema.version));
}

}  // namespace morvane::old_schema
