// Helpers that turn the tokens of a table declaration (tables/*.def) into C++ types,
// column declarations and "required on insert" decisions. tables.h and tables.cpp
// define TABLE, COLUMN and END_TABLE for each form they generate and include the
// declarations once per form; the tokens themselves are never macros, so they can be
// pasted onto these prefixes.
//
// A declaration reads:
//   TABLE(accessor, "sql_name", TableClass, RowRecord, Companion, Family, Rowid, "key")
//   COLUMN(fieldName, "sql_name", Type, Nullability, Default, Constraint)
//   END_TABLE()
// Family:      Setup | Documents (see TableFamily)
// Rowid:       WithRowid | NoRowid (whether the companion carries SQLite's row id)
// Type:        Text | Json | Integer | Boolean | DateTime
// Nullability: NotNull | Nullable
// Default:     NoDefault | Generated | DefaultText("x") | DefaultInteger(n) | DefaultBool(b)
// Constraint:  NoConstraint | BoolCheck | Unique | AutoIncrementKey
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time/date_time.h"
#include "data/local/column.h"
#include "data/local/field_codec.h"

#define MV_CAT(a, b) MV_CAT_I(a, b)
#define MV_CAT_I(a, b) a##b

#define MV_CPP_Text std::string
#define MV_CPP_Json std::string
#define MV_CPP_Integer std::int64_t
#define MV_CPP_Boolean bool
#define MV_CPP_DateTime ::morvane::DateTime
#define MV_OPT_NotNull(type) type
#define MV_OPT_Nullable(type) std::optional<type>
// The C++ type of a record field.
#define MV_FIELD_TYPE(type, nullability) MV_OPT_##nullability(MV_CPP_##type)

#define MV_COLUMN_TYPE_Text ::morvane::ColumnType::Text
#define MV_COLUMN_TYPE_Json ::morvane::ColumnType::Json
#define MV_COLUMN_TYPE_Integer ::morvane::ColumnType::Integer
#define MV_COLUMN_TYPE_Boolean ::morvane::ColumnType::Boolean
#define MV_COLUMN_TYPE_DateTime ::morvane::ColumnType::DateTime

#define MV_NULLABLE_NotNull false
#define MV_NULLABLE_Nullable true

#define MV_DEFAULT_NoDefault ::morvane::ColumnDefault::none()
#define MV_DEFAULT_Generated ::morvane::ColumnDefault::generated()
#define MV_DEFAULT_DefaultText(text) ::morvane::ColumnDefault::ofText(text)
#define MV_DEFAULT_DefaultInteger(number) ::morvane::ColumnDefault::ofInteger(number)
#define MV_DEFAULT_DefaultBool(flag) ::morvane::ColumnDefault::ofBoolean(flag)

#define MV_CONSTRAINT_NoConstraint ::morvane::ColumnConstraint::None
#define MV_CONSTRAINT_BoolCheck ::morvane::ColumnConstraint::BoolCheck
#define MV_CONSTRAINT_Unique ::morvane::ColumnConstraint::Unique
#define MV_CONSTRAINT_AutoIncrementKey ::morvane::ColumnConstraint::AutoIncrementKey

#define MV_FAMILY_Setup ::morvane::TableFamily::Setup
#define MV_FAMILY_Documents ::morvane::TableFamily::Documents

#define MV_ROWID_WithRowid true
#define MV_ROWID_NoRowid false
#define MV_ROWID_MEMBER_WithRowid ::morvane::Value<std::optional<std::int64_t>> rowid{};
#define MV_ROWID_MEMBER_NoRowid

// 1 when the column must be given on insert: NOT NULL without a default and not filled
// by the database. Expands the trailing arguments only for such a column.
#define MV_IS_REQUIRED(nullability, dflt) MV_REQ_##nullability(dflt)
#define MV_REQ_Nullable(dflt) 0
#define MV_REQ_NotNull(dflt) MV_REQDEF_##dflt
#define MV_REQDEF_NoDefault 1
#define MV_REQDEF_Generated 0
#define MV_REQDEF_DefaultText(x) 0
#define MV_REQDEF_DefaultInteger(x) 0
#define MV_REQDEF_DefaultBool(x) 0
#define MV_IF_REQUIRED(nullability, dflt, ...) \
  MV_CAT(MV_IFREQ_, MV_IS_REQUIRED(nullability, dflt))(__VA_ARGS__)
#define MV_IFREQ_1(...) __VA_ARGS__
#define MV_IFREQ_0(...)
