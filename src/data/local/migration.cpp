// Create-all and the schema operations that upgrade steps use, on the connection that
// is being opened (inside the migration's transaction).
#include "data/local/migration.h"

#include <variant>

#include "data/local/app_database.h"

namespace morvane {

// Each operation runs its SQL at once on the connection the Migrator was given and starts no
// transaction of its own. Create-all sends each entity to createTable or createIndex by the
// alternative its variant holds; the first error ends the walk, and undoing the earlier statements
// is left to the caller's transaction.
void Migrator::createAll() {
  for (const SchemaEntity& entity : database_.allSchemaEntities()) {
    if (const auto* table = std::get_if<const TableDescription*>(&entity)) {
      createTable(**table);
    } else {
      createIndex(*std::get<const IndexDescription*>(entity));
    }
  }
}

void Migrator::createTable(const TableDescription& table) {
  connection_.execute(table.createTableStatement());
}

void Migrator::createIndex(const IndexDescription& index) {
  connection_.execute(index.createStatement);
}

void Migrator::addColumn(const TableDescription& table, const Column& column) {
  // SQLite has no "IF NOT EXISTS" for a column, so adding one the table already has fails.
  connection_.execute("ALTER TABLE " + quoteIdentifier(table.aliasedName()) + " ADD COLUMN " +
                      column.definition());
}

std::int64_t Migrator::execute(std::string_view sql, const SqlArgs& args) {
  return connection_.execute(sql, args);
}

std::vector<ResultRow> Migrator::query(std::string_view sql, const SqlArgs& args) {
  return connection_.query(sql, args);
}

}  // namespace morvane
