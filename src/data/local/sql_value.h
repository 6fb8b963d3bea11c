// The values that cross the boundary between the typed layer and SQLite: a bound
// parameter, a column value to write and a value read from a result row (the rows
// themselves are in result_row.h). Every statement binds its values as parameters; no
// value is ever spliced into SQL text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace morvane {

struct SqlBlob {
  std::vector<unsigned char> bytes;
  friend bool operator==(const SqlBlob&, const SqlBlob&) = default;
};

// NULL, INTEGER, REAL, TEXT or BLOB, as SQLite stores it.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

// Column values to write, keyed by SQL column name, in the table's declaration order.
using ColumnValues = std::vector<std::pair<std::string, SqlValue>>;

// The value written under a column name, or nullptr when the map holds none.
inline const SqlValue* findColumnValue(const ColumnValues& values, std::string_view sqlName) {
  for (const auto& [name, value] : values) {
    if (name == sqlName) return &value;
  }
  return nullptr;
}

// Parameters of one statement, bound in order to its "?" placeholders.
using SqlArgs = std::vector<SqlValue>;

}  // namespace morvane
