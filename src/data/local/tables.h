// The generated types of the 36 tables: for each declaration in tables/*.def a row
// record (plain value with JSON and text forms, equality and hash), a companion of
// absent-or-present values for inserts and partial updates, and a table description.
// Everything is expanded from the declarations; add a column in its .def file only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/local/result_row.h"
#include "data/local/sql_value.h"
#include "data/local/table_description.h"
#include "data/local/table_macros.h"
#include "data/local/value.h"

namespace morvane {

// ---- forward declarations
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  struct Row;                                             \
  struct Comp;                                            \
  class Desc;
#define COLUMN(f, s, t, n, d, c)
#define END_TABLE()
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- column positions, for the description's accessors
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  struct Desc##_columns {                                 \
    enum : std::size_t {
#define COLUMN(f, s, t, n, d, c) f,
#define END_TABLE() \
  count             \
  }                 \
  ;                 \
  }                 \
  ;
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- row records
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                          \
  struct Row {                                                                     \
    using TableType = Desc;                                                        \
    using CompanionType = Comp;                                                    \
    /* The column values to write; a field that is none is left out when asked. */ \
    ColumnValues toColumns(bool nullToAbsent = true) const;                        \
    nlohmann::ordered_json toJson() const;                                         \
    std::string toString() const;                                                  \
    std::size_t hash() const;                                                      \
    /* A copy with the fields that `changes` holds present replaced. */            \
    Row copyWith(const Comp& changes) const;                                       \
    Comp toCompanion() const;                                                      \
    bool operator==(const Row&) const = default;
#define COLUMN(f, s, t, n, d, c) MV_FIELD_TYPE(t, n) f{};
#define END_TABLE() \
  }                 \
  ;
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- the required columns of each companion's insert constructor, in order
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  namespace insert_args {                                 \
  struct Comp {
#define COLUMN(f, s, t, n, d, c) MV_IF_REQUIRED(n, d, MV_FIELD_TYPE(t, n) f{};)
#define END_TABLE() \
  }                 \
  ;                 \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- companions
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                              \
  struct Comp {                                                                        \
    using TableType = Desc;                                                            \
    using RowType = Row;                                                               \
    using InsertArgs = insert_args::Comp;                                              \
    /* The required columns present from `required`, the others as `rest` has them. */ \
    static Comp insert(InsertArgs required);                                           \
    static Comp insert(InsertArgs required, Comp rest);                                \
    ColumnValues toColumns() const;                                                    \
    std::string toString() const;                                                      \
    /* A copy with the values that `changes` holds present replaced. */                \
    Comp copyWith(const Comp& changes) const;                                          \
    bool operator==(const Comp&) const = default;                                      \
    MV_ROWID_MEMBER_##rowid
#define COLUMN(f, s, t, n, d, c) ::morvane::Value<MV_FIELD_TYPE(t, n)> f{};
#define END_TABLE() \
  }                 \
  ;
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- table descriptions
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                                       \
  class Desc : public TableDescription {                                                        \
   public:                                                                                      \
    using RowType = Row;                                                                        \
    using CompanionType = Comp;                                                                 \
    using ColumnIndex = Desc##_columns;                                                         \
    explicit Desc(const AppDatabase* database, std::optional<std::string> alias = {});          \
    static const TableSchema& tableSchema();                                                    \
    /* Reads a result row; with a prefix p the column c is read from "p.c". */                  \
    Row map(const ResultRow& row, std::optional<std::string_view> tablePrefix = {}) const;      \
    /* Reads one value per column, in declaration order, by the rules of map. */                \
    Row mapValues(const std::vector<const SqlValue*>& values) const;                            \
    Desc createAlias(std::string alias) const;                                                  \
    VerificationResult validateIntegrity(const Comp& instance, bool isInserting = false) const; \
    VerificationResult validateIntegrity(const Row& instance, bool isInserting = false) const;
#define COLUMN(f, s, t, n, d, c) \
  const Column& f() const { return column(ColumnIndex::f); }
#define END_TABLE() \
  }                 \
  ;
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

}  // namespace morvane

// ---- hashing in unordered containers
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                    \
  template <>                                                                \
  struct std::hash<morvane::Row> {                                           \
    std::size_t operator()(const morvane::Row& r) const { return r.hash(); } \
  };
#define COLUMN(f, s, t, n, d, c)
#define END_TABLE()
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE
