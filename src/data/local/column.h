// Column declarations and column objects of the typed layer. A ColumnSpec is the
// constant declaration that a table's .def file gives; a Column is the object a table
// description makes from it on first use, bound to the table's aliased name. The
// definition text built here is the one both table creation and added columns use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// The value type of a column. Json is text whose content is a JSON value; it is
// stored, read and compared as text, and only says what the text holds.
enum class ColumnType { Text, Json, Integer, Boolean, DateTime };

// A column's constraint beyond NULL / NOT NULL and the default.
enum class ColumnConstraint { None, BoolCheck, Unique, AutoIncrementKey };

// A column's default: none, filled by the database (an auto-increment key), or a
// constant written as an SQL literal.
struct ColumnDefault {
  enum class Kind { None, Generated, Text, Integer, Boolean };
  Kind kind = Kind::None;
  std::string_view text{};
  std::int64_t integer = 0;

  static constexpr ColumnDefault none() { return {}; }
  static constexpr ColumnDefault generated() { return {Kind::Generated, {}, 0}; }
  static constexpr ColumnDefault ofText(std::string_view t) { return {Kind::Text, t, 0}; }
  static constexpr ColumnDefault ofInteger(std::int64_t i) { return {Kind::Integer, {}, i}; }
  static constexpr ColumnDefault ofBoolean(bool b) { return {Kind::Boolean, {}, b ? 1 : 0}; }

  constexpr bool hasLiteral() const {
    return kind == Kind::Text || kind == Kind::Integer || kind == Kind::Boolean;
  }
  // The SQL literal: text in single quotes with each quote doubled, numbers in decimal.
  std::string sqlLiteral() const;
};

struct ColumnSpec {
  std::string_view sqlName;
  std::string_view fieldName;
  ColumnType type;
  bool nullable;
  ColumnDefault defaultValue;
  ColumnConstraint constraint;

  // NOT NULL, no default and not filled by the database.
  constexpr bool requiredOnInsert() const {
    return !nullable && defaultValue.kind == ColumnDefault::Kind::None;
  }
  // The column's definition: name, type, NULL or NOT NULL, default, constraint.
  std::string definition() const;
};

std::string_view sqlTypeOf(ColumnType type);
// `name` in double quotes, with any double quote doubled.
std::string quoteIdentifier(std::string_view name);

class Column {
 public:
  Column(const ColumnSpec& spec, std::string tableName)
      : spec_(&spec), tableName_(std::move(tableName)) {}

  const ColumnSpec& spec() const { return *spec_; }
  std::string_view sqlName() const { return spec_->sqlName; }
  std::string_view fieldName() const { return spec_->fieldName; }
  ColumnType type() const { return spec_->type; }
  bool isNullable() const { return spec_->nullable; }
  bool isRequiredOnInsert() const { return spec_->requiredOnInsert(); }
  bool isJson() const { return spec_->type == ColumnType::Json; }
  // The aliased name of the table description that made this column.
  const std::string& tableName() const { return tableName_; }
  // "table"."column", as a statement names it.
  std::string qualifiedName() const;
  std::string definition() const { return spec_->definition(); }

 private:
  const ColumnSpec* spec_;
  std::string tableName_;
};

}  // namespace morvane
