// Statement texts of the partial row writes.
#include "data/store/row_writes.h"

#include "data/local/database_errors.h"

namespace morvane::rows {
namespace {

const Column& columnOf(const TableDescription& table, const std::string& name) {
  const Column* column = table.columnBySqlName(name);
  if (column == nullptr) throw DatabaseError("No column " + name + " in " + table.aliasedName());
  return *column;
}

std::string keyName(const TableDescription& table) {
  return quoteIdentifier(table.primaryKey().front()->sqlName());
}

std::string insertStatement(const TableDescription& table, const ColumnValues& values,
                            InsertMode mode, SqlArgs& args) {
  std::string sql = mode == InsertMode::OrIgnore ? "INSERT OR IGNORE INTO " : "INSERT INTO ";
  sql += quoteIdentifier(table.tableName());
  std::string names;
  std::string marks;
  for (const auto& [name, value] : values) {
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += quoteIdentifier(columnOf(table, name).sqlName());
    marks += "?";
    args.push_back(value);
  }
  return sql + " (" + names + ") VALUES (" + marks + ")";
}

}  // namespace

void insert(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
            InsertMode mode) {
  SqlArgs args;
  const std::string sql = insertStatement(table, values, mode, args);
  db.execute(sql, args);
}

void upsert(AppDatabase& db, const TableDescription& table, const ColumnValues& values) {
  SqlArgs args;
  std::string sql = insertStatement(table, values, InsertMode::Plain, args);
  std::string updates;
  for (const auto& [name, value] : values) {
    const std::string column = quoteIdentifier(columnOf(table, name).sqlName());
    if (column == keyName(table)) continue;
    if (!updates.empty()) updates += ", ";
    updates += column + " = excluded." + column;
  }
  sql += " ON CONFLICT (" + keyName(table) + ") DO ";
  sql += updates.empty() ? "NOTHING" : "UPDATE SET " + updates;
  db.execute(sql, args);
}

std::int64_t update(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
                    const std::string& id) {
  if (values.empty()) return 0;
  std::string sql = "UPDATE " + quoteIdentifier(table.tableName()) + " SET ";
  SqlArgs args;
  for (const auto& [name, value] : values) {
    if (!args.empty()) sql += ", ";
    sql += quoteIdentifier(columnOf(table, name).sqlName()) + " = ?";
    args.push_back(value);
  }
  sql += " WHERE " + keyName(table) + " = ?";
  args.emplace_back(id);
  return db.execute(sql, args);
}

ResultRow asInserted(const TableDescription& table, const ColumnValues& values) {
  ResultRow row;
  for (const Column* column : table.columns()) {
    const ColumnDefault& d = column->spec().defaultValue;
    SqlValue value;
    if (d.kind == ColumnDefault::Kind::Text) {
      value = std::string(d.text);
    } else if (d.kind == ColumnDefault::Kind::Integer || d.kind == ColumnDefault::Kind::Boolean) {
      value = d.integer;
    }
    row[std::string(column->sqlName())] = std::move(value);
  }
  for (const auto& [name, value] : values) row[columnOf(table, name).sqlName()] = value;
  return row;
}

std::optional<ResultRow> byId(AppDatabase& db, const TableDescription& table,
                              const std::string& id) {
  auto found = db.query(
      "SELECT * FROM " + quoteIdentifier(table.tableName()) + " WHERE " + keyName(table) + " = ?",
      {id});
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::string placeholders(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "?" : ", ?";
  return out;
}

std::optional<std::string> textOf(const ResultRow& row, std::string_view column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

std::optional<std::int64_t> integerOf(const ResultRow& row, std::string_view column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::int64_t>(it->second)) return std::nullopt;
  return std::get<std::int64_t>(it->second);
}

}  // namespace morvane::rows
