// What a schema migration works with: the connection being opened, inside the one
// transaction that the whole creation or upgrade runs in, and the database's table
// and index descriptions. Create-all lives here; the upgrade steps (migration_steps)
// use the same operations. Nothing here sets a pragma or stores the version.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/local/column.h"
#include "data/local/connection.h"
#include "data/local/result_row.h"
#include "data/local/sql_value.h"
#include "data/local/table_description.h"

namespace morvane {

class AppDatabase;

class Migrator {
 public:
  Migrator(Connection& connection, const AppDatabase& database)
      : connection_(connection), database_(database) {}

  const AppDatabase& database() const { return database_; }

  // Every table and then every index, in the order of allSchemaEntities.
  void createAll();
  // The table's "CREATE TABLE IF NOT EXISTS" statement, under its aliased name.
  void createTable(const TableDescription& table);
  // The index's statement as written.
  void createIndex(const IndexDescription& index);
  // "ALTER TABLE" the table, "ADD COLUMN" and the column's full definition.
  void addColumn(const TableDescription& table, const Column& column);

  // Hand-written statements of a step, every value bound.
  std::int64_t execute(std::string_view sql, const SqlArgs& args = {});
  std::vector<ResultRow> query(std::string_view sql, const SqlArgs& args = {});

 private:
  Connection& connection_;
  const AppDatabase& database_;
};

}  // namespace morvane
