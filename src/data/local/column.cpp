// Column definition texts and SQL literals of defaults.
#include "data/local/column.h"

namespace morvane {

std::string ColumnDefault::sqlLiteral() const {
  switch (kind) {
    case Kind::Text: {
      std::string out = "'";
      for (char c : text) {
        // O'Brien becomes 'O''Brien'; a single quote left alone would end the literal early.
        if (c == '\'') out += '\'';
        out += c;
      }
      return out + "'";
    }
    case Kind::Integer:
    case Kind::Boolean:
      return std::to_string(integer);
    case Kind::None:
    case Kind::Generated:
      // definition() asks hasLiteral() first, so it never writes a DEFAULT with this empty text.
      break;
  }
  return {};
}

std::string_view sqlTypeOf(ColumnType type) {
  switch (type) {
    case ColumnType::Text:
    case ColumnType::Json:
      return "TEXT";
    case ColumnType::Integer:
    case ColumnType::Boolean:
    case ColumnType::DateTime:
      return "INTEGER";
  }
  return "TEXT";
}

std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A NOT NULL Boolean `done` with default true and BoolCheck gives "done" INTEGER NOT NULL DEFAULT
// 1 CHECK ("done" IN (0, 1)).
std::string ColumnSpec::definition() const {
  std::string out = quoteIdentifier(sqlName);
  out += ' ';
  out += sqlTypeOf(type);
  out += nullable ? " NULL" : " NOT NULL";
  if (defaultValue.hasLiteral()) out += " DEFAULT " + defaultValue.sqlLiteral();
  switch (constraint) {
    case ColumnConstraint::None:
      break;
    case ColumnConstraint::BoolCheck:
      // In a nullable column NULL still passes: the IN test yields NULL, which SQLite does not
      // count as a failed CHECK.
      out += " CHECK (" + quoteIdentifier(sqlName) + " IN (0, 1))";
      break;
    case ColumnConstraint::Unique:
      out += " UNIQUE";
      break;
    case ColumnConstraint::AutoIncrementKey:
      // SQLite takes AUTOINCREMENT only on a column typed INTEGER, so a Text or Json spec fails
      // here.
      out += " PRIMARY KEY AUTOINCREMENT";
      break;
  }
  return out;
}

std::string Column::qualifiedName() const {
  return quoteIdentifier(tableName_) + "." + quoteIdentifier(spec_->sqlName);
}

}  // namespace morvane
