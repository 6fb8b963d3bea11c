// Statement texts of the partial row writes.
#include "data/store/row_writes.h"

#include <algorithm>
#include <array>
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

// "INSERT [OR IGNORE] INTO t (columns) VALUES " and the "(?, ...)" of one row.
struct InsertParts {
  std::string head;
  std::string row;
};

InsertParts insertParts(const TableDescription& table, const ColumnValues& values,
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
  return {sql + " (" + names + ") VALUES ", "(" + marks + ")"};
}

std::string insertStatement(const TableDescription& table, const ColumnValues& values,
                            InsertMode mode) {
  InsertParts parts = insertParts(table, values, mode);
  return parts.head + parts.row;
}

// " ON CONFLICT (key) DO UPDATE SET" every given column but the key from the new row.
std::string upsertTail(const TableDescription& table, const ColumnValues& values) {
  std::string updates;
  for (const auto& [name, value] : values) {
    const std::string column = quoteIdentifier(columnOf(table, name).sqlName());
    if (column == keyName(table)) continue;
    if (!updates.empty()) updates += ", ";
    updates += column + " = excluded." + column;
  }
  return " ON CONFLICT (" + keyName(table) + ") DO " +
         (updates.empty() ? std::string("NOTHING") : "UPDATE SET " + updates);
}

std::string upsertStatement(const TableDescription& table, const ColumnValues& values) {
  return insertStatement(table, values, InsertMode::Plain) + upsertTail(table, values);
}

// The writes of 1 to kRowsPerUpsert rows of one shape, by their number of rows.
constexpr std::size_t kRowsPerUpsert = 16;
using RowsTexts = std::array<std::string, kRowsPerUpsert + 1>;

RowsTexts rowsStatements(const TableDescription& table, const ColumnValues& values, InsertMode mode,
                         const std::string& tail) {
  const InsertParts parts = insertParts(table, values, mode);
  RowsTexts out;
  std::string rows = parts.row;
  for (std::size_t n = 1; n <= kRowsPerUpsert; ++n) {
    if (n > 1) rows += ", " + parts.row;
    out[n] = parts.head + rows + tail;
  }
  return out;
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

enum class Shape {
  Insert,
  InsertOrIgnore,
  InsertUnlessPresent,
  Upsert,
  UpsertRows,
  InsertOrIgnoreRows,
  Update,
  Inserted
};

// What is made once per shape of a write (table, kind of write and the column names in
// order) and kept: the statement texts, so writing a row builds no SQL text (the
// connection keeps each text's prepared statement), and the places of the columns in a
// table's row. The shapes are those the handlers write, a bounded set.
template <class Value>
class ShapeCache {
 public:
  template <class Make>
  const Value& get(const TableDescription& table, Shape shape, const ColumnValues& values,
                   Make make) {
    const std::string_view tableName = table.tableName();
    // The table, the kind, the number of columns and the first and last of them tell the
    // shapes of a table apart well enough; a match compares every name.
    std::size_t hash = std::hash<std::string_view>{}(tableName) ^ static_cast<std::size_t>(shape);
    hash = hash * 1099511628211u ^ values.size();
    if (!values.empty()) {
      hash = hash * 1099511628211u ^ std::hash<std::string_view>{}(values.front().first);
      hash = hash * 1099511628211u ^ std::hash<std::string_view>{}(values.back().first);
    }
    std::lock_guard lock(mutex_);
    auto& bucket = byHash_[hash];
    for (const auto& entry : bucket) {
      if (entry->matches(tableName, shape, values)) return entry->value;
    }
    auto entry = std::make_unique<Entry>();
    entry->table = tableName;
    entry->shape = shape;
    for (const auto& [name, value] : values) entry->names.push_back(name);
    entry->value = make();
    bucket.push_back(std::move(entry));
    return bucket.back()->value;
  }

 private:
  struct Entry {
    std::string table;
    Shape shape;
    std::vector<std::string> names;
    Value value;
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

ShapeCache<std::string>& statementTexts() {
  static ShapeCache<std::string> texts;
  return texts;
}

ShapeCache<RowsTexts>& rowsTexts() {
  static ShapeCache<RowsTexts> texts;
  return texts;
}

bool sameColumns(const ColumnValues& a, const ColumnValues& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const auto& x, const auto& y) { return x.first == y.first; });
}

// For each value of a shape, its place among the labels of the table's rows.
ShapeCache<std::vector<std::size_t>>& rowPlaces() {
  static ShapeCache<std::vector<std::size_t>> places;
  return places;
}

// Writes with the values bound where they lie in the row, so none is copied.
std::int64_t executeWith(AppDatabase& db, const std::string& sql, const ColumnValues& values) {
  return db.executeBinding(sql, [&](StatementBinder& binder) {
    for (const auto& [name, value] : values) binder.value(value);
  });
}

const std::string& insertSql(const TableDescription& table, const ColumnValues& values,
                             InsertMode mode) {
  const Shape shape = mode == InsertMode::OrIgnore ? Shape::InsertOrIgnore : Shape::Insert;
  return statementTexts().get(table, shape, values,
                              [&] { return insertStatement(table, values, mode); });
}

const std::string& upsertSql(const TableDescription& table, const ColumnValues& values) {
  return statementTexts().get(table, Shape::Upsert, values,
                              [&] { return upsertStatement(table, values); });
}

// Per table, the values that inserting no value leaves, in column declaration order:
// every column's constant default, NULL elsewhere.
const std::vector<SqlValue>& defaultsOf(const TableDescription& table) {
  static std::mutex mutex;
  static std::map<std::string, std::vector<SqlValue>, std::less<>> rows;
  std::lock_guard lock(mutex);
  if (const auto it = rows.find(table.tableName()); it != rows.end()) return it->second;
  std::vector<SqlValue> row;
  for (const Column* column : table.columns()) {
    const ColumnDefault& d = column->spec().defaultValue;
    SqlValue& value = row.emplace_back();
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
  executeWith(db, insertSql(table, values, mode), values);
}

namespace {

const std::string& insertUnlessPresentSql(const TableDescription& table,
                                          const ColumnValues& values) {
  return statementTexts().get(table, Shape::InsertUnlessPresent, values,
                              [&] { return insertUnlessPresentStatement(table, values); });
}

}  // namespace

bool insertUnlessPresent(AppDatabase& db, const TableDescription& table,
                         const ColumnValues& values) {
  return executeWith(db, insertUnlessPresentSql(table, values), values) > 0;
}

void upsert(AppDatabase& db, const TableDescription& table, const ColumnValues& values) {
  executeWith(db, upsertSql(table, values), values);
}

namespace {

// Calls write(first, end) for each run of rows first to end: up to kRowsPerUpsert rows of
// the same columns that follow each other.
template <class Write>
void forEachRun(const std::vector<ColumnValues>& all, Write write) {
  for (std::size_t first = 0; first < all.size();) {
    std::size_t end = first + 1;
    while (end < all.size() && end - first < kRowsPerUpsert && sameColumns(all[first], all[end])) {
      ++end;
    }
    write(first, end);
    first = end;
  }
}

// Runs the statement of the rows first to end; the number of rows it changed.
std::int64_t writeRun(AppDatabase& db, const RowsTexts& texts, const std::vector<ColumnValues>& all,
                      std::size_t first, std::size_t end) {
  return db.executeBinding(texts[end - first], [&](StatementBinder& binder) {
    for (std::size_t r = first; r < end; ++r) {
      for (const auto& [name, value] : all[r]) binder.value(value);
    }
  });
}

const RowsTexts& upsertRowsTexts(const TableDescription& table, const ColumnValues& values) {
  return rowsTexts().get(table, Shape::UpsertRows, values, [&] {
    return rowsStatements(table, values, InsertMode::Plain, upsertTail(table, values));
  });
}

}  // namespace

void upsertAll(AppDatabase& db, const TableDescription& table,
               const std::vector<ColumnValues>& all) {
  forEachRun(all, [&](std::size_t first, std::size_t end) {
    writeRun(db, upsertRowsTexts(table, all[first]), all, first, end);
  });
}

void upsertAllMostlyNew(AppDatabase& db, const TableDescription& table,
                        const std::vector<ColumnValues>& all) {
  forEachRun(all, [&](std::size_t first, std::size_t end) {
    const RowsTexts& inserts = rowsTexts().get(table, Shape::InsertOrIgnoreRows, all[first], [&] {
      return rowsStatements(table, all[first], InsertMode::OrIgnore, "");
    });
    const std::int64_t inserted = writeRun(db, inserts, all, first, end);
    if (inserted == static_cast<std::int64_t>(end - first)) return;
    // A row was left out: the upsert overwrites the rows whose key was taken (those just
    // inserted get their own values again) and fails on any other broken constraint.
    writeRun(db, upsertRowsTexts(table, all[first]), all, first, end);
  });
}

std::int64_t update(AppDatabase& db, const TableDescription& table, const ColumnValues& values,
                    const std::string& id) {
  if (values.empty()) return 0;
  const std::string& sql = statementTexts().get(table, Shape::Update, values,
                                                [&] { return updateStatement(table, values); });
  return db.executeBinding(sql, [&](StatementBinder& binder) {
    for (const auto& [name, value] : values) binder.value(value);
    binder.text(id);
  });
}

const std::vector<const SqlValue*>& asInserted(const TableDescription& table,
                                               const ColumnValues& values,
                                               std::vector<const SqlValue*>& row) {
  const std::vector<std::size_t>& places = rowPlaces().get(table, Shape::Inserted, values, [&] {
    const std::vector<const Column*> columns = table.columns();
    std::vector<std::size_t> out;
    for (const auto& [name, value] : values) {
      const auto it = std::find_if(columns.begin(), columns.end(),
                                   [&](const Column* c) { return c->sqlName() == name; });
      if (it == columns.end()) {
        throw DatabaseError("No column " + name + " in " + table.aliasedName());
      }
      out.push_back(static_cast<std::size_t>(it - columns.begin()));
    }
    return out;
  });
  const std::vector<SqlValue>& defaults = defaultsOf(table);
  row.resize(defaults.size());
  for (std::size_t c = 0; c < defaults.size(); ++c) row[c] = &defaults[c];
  for (std::size_t i = 0; i < values.size(); ++i) row[places[i]] = &values[i].second;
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
