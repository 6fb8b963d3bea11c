// The part of every table description that does not depend on the table's record
// types: its schema (name, columns, key), its aliased name, the column objects made on
// first use, the creation statement and the integrity check over column values. The
// generated descriptions (tables.h) derive from it; the database owns one of each.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/column.h"
#include "data/local/field_codec.h"
#include "data/local/sql_value.h"

namespace morvane {

class AppDatabase;

// The constant facts of one table, made from its declaration.
struct TableSchema {
  std::string_view sqlName;
  std::string_view rowName;
  std::string_view companionName;
  TableFamily family;
  // False only for the outbox, whose integer key is SQLite's row id.
  bool companionHasRowid;
  std::span<const ColumnSpec> columns;
  // Every table has a single-column key.
  std::string_view primaryKey;
};

struct IntegrityFailure {
  std::string fieldName;
  std::string message;
  friend bool operator==(const IntegrityFailure&, const IntegrityFailure&) = default;
};

struct VerificationResult {
  std::vector<IntegrityFailure> failures;  // in declaration order
  bool isValid() const { return failures.empty(); }
};

inline constexpr std::string_view kNotNullableMessage =
    "This column is not nullable and doesn't have a default value. Null fields thus can't be "
    "inserted.";
inline constexpr std::string_view kRequiredMessage = "This value was required, but isn't present";

class TableDescription {
 public:
  TableDescription(const TableSchema& schema, const AppDatabase* database,
                   std::optional<std::string> alias);
  // A copy starts with its own, empty set of column objects.
  TableDescription(const TableDescription& other);
  TableDescription& operator=(const TableDescription&) = delete;

  const TableSchema& schema() const { return *schema_; }
  // The table's own SQL name, whatever the alias.
  std::string_view tableName() const { return schema_->sqlName; }
  // The alias, else the SQL name.
  const std::string& aliasedName() const { return aliasedName_; }
  const AppDatabase* database() const { return database_; }

  std::size_t columnCount() const { return schema_->columns.size(); }
  const Column& column(std::size_t index) const;
  std::vector<const Column*> columns() const;
  // The column with this SQL name, or nullptr. Lets a caller map outside keys onto the
  // fixed column list without ever putting the key itself into SQL.
  const Column* columnBySqlName(std::string_view sqlName) const;
  std::vector<const Column*> primaryKey() const;

  // "CREATE TABLE IF NOT EXISTS" with every column definition and the key, naming the
  // table by its aliased name (the SQL name unless the description carries an alias).
  std::string createTableStatement() const;

  // The integrity check over the column values that an instance writes.
  VerificationResult validateColumns(const ColumnValues& values, bool isInserting) const;
  // Throws InvalidDataError with the failures when `result` is not valid.
  static void throwIfInvalid(const VerificationResult& result, const std::string& instanceText);

 private:
  const TableSchema* schema_;
  const AppDatabase* database_;
  std::string aliasedName_;
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<Column>> columns_;
};

// One of the fourteen indexes: its name and its creation statement, run as written.
struct IndexDescription {
  std::string_view name;
  std::string_view tableName;
  std::string_view createStatement;
};

}  // namespace morvane
