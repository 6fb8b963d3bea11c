// The members of the generated record, companion and description types, expanded
// from the table declarations once per member. Each member walks the columns in
// declaration order, which is therefore the order of every form.
#include "data/local/tables.h"

#include <cassert>
#include <iterator>
#include <utility>

namespace morvane {
namespace {

template <class T>
void appendRecordField(ColumnValues& out, std::string_view sql, const T& field, bool) {
  out.emplace_back(std::string(sql), codec::toSql(field));
}
template <class T>
void appendRecordField(ColumnValues& out, std::string_view sql, const std::optional<T>& field,
                       bool nullToAbsent) {
  if (field || !nullToAbsent) out.emplace_back(std::string(sql), codec::toSql(field));
}

// A record's field as a companion value. The setup tables leave a field that is none
// absent; the document tables give every column, a none as a present none.
template <class T>
void toCompanionValue(Value<T>& out, const T& field, TableFamily) {
  out = field;
}
template <class T>
void toCompanionValue(Value<std::optional<T>>& out, const std::optional<T>& field,
                      TableFamily family) {
  if (field || family == TableFamily::Documents) out = field;
}

template <class C>
void appendRowidText(const C& companion, std::string& out, TableFamily family) {
  if constexpr (requires { companion.rowid; }) {
    out += ", rowid: " + codec::valueText(companion.rowid, family);
  }
}
template <class C>
void copyRowid(C& out, const C& changes) {
  if constexpr (requires { changes.rowid; }) {
    if (changes.rowid.present()) out.rowid = changes.rowid;
  }
}

// ---- column declarations
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) constexpr ColumnSpec Desc##_specs[] = {
#define COLUMN(f, s, t, n, d, c) \
  {s, #f, MV_COLUMN_TYPE_##t, MV_NULLABLE_##n, MV_DEFAULT_##d, MV_CONSTRAINT_##c},
#define END_TABLE() \
  }                 \
  ;
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

}  // namespace

// ---- table descriptions
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                                        \
  const TableSchema& Desc::tableSchema() {                                                       \
    static constexpr TableSchema schema{                                                         \
        sql, #Row, #Comp, MV_FAMILY_##fam, MV_ROWID_##rowid, Desc##_specs, key};                 \
    return schema;                                                                               \
  }                                                                                              \
  Desc::Desc(const AppDatabase* database, std::optional<std::string> alias)                      \
      : TableDescription(tableSchema(), database, std::move(alias)) {}                           \
  Desc Desc::createAlias(std::string alias) const { return Desc(database(), std::move(alias)); } \
  VerificationResult Desc::validateIntegrity(const Comp& instance, bool isInserting) const {     \
    return validateColumns(instance.toColumns(), isInserting);                                   \
  }                                                                                              \
  VerificationResult Desc::validateIntegrity(const Row& instance, bool isInserting) const {      \
    return validateColumns(instance.toColumns(true), isInserting);                               \
  }                                                                                              \
  Row Desc::map(const ResultRow& row, std::optional<std::string_view> tablePrefix) const {       \
    codec::ColumnKey label(tablePrefix);                                                         \
    constexpr TableFamily family = MV_FAMILY_##fam;                                              \
    Row out;
#define COLUMN(f, s, t, n, d, c) \
  out.f = codec::FieldReader<decltype(out.f)>::read(row, label(s), family);
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- table descriptions: reading values in declaration order
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                 \
  Row Desc::mapValues(const std::vector<const SqlValue*>& values) const { \
    assert(values.size() == std::size(Desc##_specs));                     \
    constexpr TableFamily family = MV_FAMILY_##fam;                       \
    std::size_t next = 0;                                                 \
    Row out;
#define COLUMN(f, s, t, n, d, c) \
  out.f = codec::FieldReader<decltype(out.f)>::readValue(*values[next++], s, family);
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- record: column values
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  ColumnValues Row::toColumns(bool nullToAbsent) const {  \
    ColumnValues out;
#define COLUMN(f, s, t, n, d, c) appendRecordField(out, s, f, nullToAbsent);
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- record: JSON form
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  nlohmann::ordered_json Row::toJson() const {            \
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
#define COLUMN(f, s, t, n, d, c) out[#f] = codec::toJson(f);
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- record: text form
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  std::string Row::toString() const {                     \
    constexpr TableFamily family = MV_FAMILY_##fam;       \
    std::string out = #Row "(";                           \
    const char* separator = "";
#define COLUMN(f, s, t, n, d, c) \
  out += separator;              \
  out += #f ": ";                \
  out += codec::text(f, family); \
  separator = ", ";
#define END_TABLE() \
  return out + ")"; \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- record: hash
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  std::size_t Row::hash() const {                         \
    std::size_t seed = 0;
#define COLUMN(f, s, t, n, d, c) codec::combine(seed, codec::hashOne(f));
#define END_TABLE() \
  return seed;      \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- record: copyWith and toCompanion
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  Row Row::copyWith(const Comp& changes) const {          \
    Row out = *this;
#define COLUMN(f, s, t, n, d, c) \
  if (changes.f.present()) out.f = changes.f.value();
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  Comp Row::toCompanion() const {                         \
    constexpr TableFamily family = MV_FAMILY_##fam;       \
    Comp out;
#define COLUMN(f, s, t, n, d, c) toCompanionValue(out.f, f, family);
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- companion: insert constructor
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key)                                \
  Comp Comp::insert(InsertArgs required) { return insert(std::move(required), Comp{}); } \
  Comp Comp::insert(InsertArgs required, Comp rest) {                                    \
    Comp out = std::move(rest);
#define COLUMN(f, s, t, n, d, c) MV_IF_REQUIRED(n, d, out.f = std::move(required.f);)
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- companion: column values (a present none is written as NULL; rowid never)
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  ColumnValues Comp::toColumns() const {                  \
    ColumnValues out;
#define COLUMN(f, s, t, n, d, c) \
  if (f.present()) out.emplace_back(s, codec::toSql(f.value()));
#define END_TABLE() \
  return out;       \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- companion: text form
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  std::string Comp::toString() const {                    \
    constexpr TableFamily family = MV_FAMILY_##fam;       \
    std::string out = #Comp "(";                          \
    const char* separator = "";
#define COLUMN(f, s, t, n, d, c)      \
  out += separator;                   \
  out += #f ": ";                     \
  out += codec::valueText(f, family); \
  separator = ", ";
#define END_TABLE()                    \
  appendRowidText(*this, out, family); \
  return out + ")";                    \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

// ---- companion: copyWith
#define TABLE(acc, sql, Desc, Row, Comp, fam, rowid, key) \
  Comp Comp::copyWith(const Comp& changes) const {        \
    Comp out = *this;
#define COLUMN(f, s, t, n, d, c) \
  if (changes.f.present()) out.f = changes.f;
#define END_TABLE()        \
  copyRowid(out, changes); \
  return out;              \
  }
#include "data/local/tables/all_tables.inc"
#undef TABLE
#undef COLUMN
#undef END_TABLE

}  // namespace morvane
