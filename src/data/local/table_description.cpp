// Column objects made on first use, the creation statement and the integrity check.
#include "data/local/table_description.h"

#include <cassert>

#include "data/local/database_errors.h"

namespace morvane {

TableDescription::TableDescription(const TableSchema& schema, const AppDatabase* database,
                                   std::optional<std::string> alias)
    : schema_(&schema),
      database_(database),
      aliasedName_(alias ? std::move(*alias) : std::string(schema.sqlName)),
      columns_(schema.columns.size()) {}

TableDescription::TableDescription(const TableDescription& other)
    : schema_(other.schema_),
      database_(other.database_),
      aliasedName_(other.aliasedName_),
      columns_(other.schema_->columns.size()) {}

const Column& TableDescription::column(std::size_t index) const {
  assert(index < columns_.size());
  std::lock_guard lock(mutex_);
  auto& slot = columns_[index];
  if (!slot) slot = std::make_unique<Column>(schema_->columns[index], aliasedName_);
  return *slot;
}

std::vector<const Column*> TableDescription::columns() const {
  std::vector<const Column*> out;
  out.reserve(columnCount());
  for (std::size_t i = 0; i < columnCount(); ++i) out.push_back(&column(i));
  return out;
}

const Column* TableDescription::columnBySqlName(std::string_view sqlName) const {
  for (std::size_t i = 0; i < columnCount(); ++i) {
    if (schema_->columns[i].sqlName == sqlName) return &column(i);
  }
  return nullptr;
}

std::vector<const Column*> TableDescription::primaryKey() const {
  const Column* key = columnBySqlName(schema_->primaryKey);
  assert(key != nullptr);
  return {key};
}

std::string TableDescription::createTableStatement() const {
  std::string out = "CREATE TABLE IF NOT EXISTS " + quoteIdentifier(aliasedName_) + " (";
  bool autoIncrementKey = false;
  for (std::size_t i = 0; i < columnCount(); ++i) {
    const ColumnSpec& spec = schema_->columns[i];
    if (i > 0) out += ", ";
    out += spec.definition();
    autoIncrementKey = autoIncrementKey || spec.constraint == ColumnConstraint::AutoIncrementKey;
  }
  if (!autoIncrementKey) out += ", PRIMARY KEY (" + quoteIdentifier(schema_->primaryKey) + ")";
  return out + ");";
}

VerificationResult TableDescription::validateColumns(const ColumnValues& values,
                                                     bool isInserting) const {
  VerificationResult result;
  for (const ColumnSpec& spec : schema_->columns) {
    if (const SqlValue* value = findColumnValue(values, spec.sqlName)) {
      if (!spec.nullable && isNull(*value)) {
        result.failures.push_back({std::string(spec.fieldName), std::string(kNotNullableMessage)});
      }
    } else if (isInserting && spec.requiredOnInsert()) {
      result.failures.push_back({std::string(spec.fieldName), std::string(kRequiredMessage)});
    }
  }
  return result;
}

void TableDescription::throwIfInvalid(const VerificationResult& result,
                                      const std::string& instanceText) {
  if (result.isValid()) return;
  std::string message = "Sorry, " + instanceText + " cannot be used for that because: \n";
  for (const auto& failure : result.failures) {
    message += "\u2022 " + failure.fieldName + ": " + failure.message + "\n";
  }
  throw InvalidDataError(message);
}

}  // namespace morvane
