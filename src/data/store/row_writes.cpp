// Statement texts of the partial row writes.
#include "data/store/row_writes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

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
                            InsertMode mode) {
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
  }
  return sql + " (" + names + ") VALUES (" + marks + ")";
}

std::string upsertStatement(const TableDescription& table, const ColumnValues& values) {
  std::string sql = insertStatement(table, values, InsertMode::Plain);
  std::string updates;
  for (const auto& [name, value] : values) {
    const std::string column = quoteIdentifier(columnOf(table, name).sqlName());
    if (column == keyName(table)) continue;
    if (!updates.empty()) updates += ", ";
    updates += column + " = excluded." + column;
  }
  sql += " ON CONFLICT (" + keyName(table) + ") DO ";
  sql += updates.empty() ? "NOTHING" : "UPDATE SET " + updates;
  return sql;
}

std::string insertUnlessPresentStatement(const TableDescription& table,
                                         const ColumnValues& values) {
  return insertStatement(table, values, InsertMode::Plain) + " ON CONFLICT (" + keyName(table) +
         ") DO NOTHING";
}

std::string updateStatement(const TableDescription& table, const ColumnValues& values) {
  std::string sql = "UPDATE " + quoteIdentifier(table.tableName()) + " SET ";
  bool first = true;
  for (const auto& [name, value] : values) {
    if (!first) sql += ", ";
    first = false;
    sql += quoteIdentifier(columnOf(table, name).sqlName()) + " = ?";
  }
  return sql + " WHERE " + keyName(table) + " = ?";
}

enum class Shape { Insert, InsertOrIgnore, InsertUnlessPresent, Upsert, Update };

// The statement texts of the writes, made once per shape (table, kind of write and the
// column names in order), so writing a row builds no SQL text; the connection keeps each
// text's prepared statement. The shapes are those the handlers write, a bounded set.
class StatementTexts {
 public:
  template <class Make>
  const std::string& get(const TableDescription& table, Shape shape, const ColumnValues& values,
                         Make make) {
    const std::string_view tableName = table.tableName();
    std::size_t hash = std::hash<std::string_view>{}(tableName) ^ static_cast<std::size_t>(shape);
    for (const auto& [name, value] : values) {
      hash = hash * 1099511628211u ^ std::hash<std::string_view>{}(name);
    }
    std::lock_guard lock(mutex_);
    auto& bucket = byHash_[hash];
    for (const auto& entry : bucket) {
      if (entry->matches(tableName, shape, values)) return entry->sql;
    }
    auto entry = std::make_unique<Entry>();
    entry->table = tableName;
    entry->shape = shape;
    for (const auto& [name, value] : values) entry->names.push_back(name);
    entry->sql = make();
    bucket.push_back(std::move(entry));
    return bucket.back()->sql;
  }

 private:
  struct Entry {
    std::string table;
    Shape shape;
    std::vector<std::string> names;
    std::string sql;
    bool matches(std::string_view t, Shape s, const ColumnValues& values) const {
      if (s != shape || t != table || values.size() != names.size()) return false;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (values[i].first != names[i]) return false;
      }
      return true;
    }
  };
  std::mutex mutex_;
  std::unordered_map<std::size_t, std::vector<std::unique_ptr<Entry>>> byHash_;
};

StatementTexts& statementTexts() {
  static StatementTexts texts;
  return texts;
}

SqlArgs argsOf(const ColumnValues& values) {
  SqlArgs args;
  args.reserve(values.size() + 1);
  for (const auto& [name, value] : values) args.push_back(value);
  return args;
}

// Per table, the row that inserting no value leaves: every column's constant default, NULL
// elsewhere; its labels are shared, so copies of it cost no label.
const ResultRow& defaultsOf(const TableDescription& table) {
  static std::mutex mutex;
  static std::map<std::string, ResultRow, std::less<>> rows;
  std::lock_guard lock(mutex);
  if (const auto it = rows.find(table.tableName()); it != rows.end()) return it->second;
  auto layout = std::make_shared<ResultRow::Layout>();
  const std::vector<const Column*> columns = table.columns();
  for (const Column* column : columns) layout->labels.emplace_back(column->sqlName());
  std::sort(layout->labels.begin(), layout->labels.end());
  ResultRow row(std::move(layout));
  for (const Column* column : columns) {
    const ColumnDefault& d = column->spec().defaultValue;
    SqlValue& value = row[column->sqlName()];
    if (d.kind == ColumnDefault::Kind::Text) {
      value = std::string(d.text);
    } else if (d.kind == ColumnDefault::Kind::Integer || d.kind == ColumnDefault::Kind::Boolean) {
      value = d.integer;
    }
  }
  return rows.emplace(std::string(table.tableName()), std::move(row)).first->second;
}

}  // namespace

void insert(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
            InsertMode mode) {
  const Shape shape = mode == InsertMode::OrIgnore ? Shape::InsertOrIgnore : Shape::Insert;
  const std::string& sql = statementTexts().get(
      table, shape, values, [&] { return insertStatement(table, values, mode); });
  db.execute(sql, argsOf(values));
}

bool insertUnlessPresent(AppDatabase& db, const TableDescription& table,
                         const ColumnValues& values) {
  const std::string& sql = statementTexts().get(table, Shape::InsertUnlessPresent, values, [&] {
    return insertUnlessPresentStatement(table, values);
  });
  return db.execute(sql, argsOf(values)) > 0;
}

void upsert(AppDatabase& db, const TableDescription& table, const ColumnValues& values) {
  const std::string& sql = statementTexts().get(table, Shape::Upsert, values,
                                                [&] { return upsertStatement(table, values); });
  db.execute(sql, argsOf(values));
}

std::int64_t update(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
                    const std::string& id) {
  if (values.empty()) return 0;
  const std::string& sql = statementTexts().get(table, Shape::Update, values,
                                                [&] { return updateStatement(table, values); });
  SqlArgs args = argsOf(values);
  args.emplace_back(id);
  return db.execute(sql, args);
}

ResultRow asInserted(const TableDescription& table, const ColumnValues& values) {
  ResultRow row = defaultsOf(table);
  for (const auto& [name, value] : values) {
    const auto it = row.find(name);
    if (it == row.end()) throw DatabaseError("No column " + name + " in " + table.aliasedName());
    it->second = value;
  }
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
