// The current row of a statement that Connection::forEachRow steps, read by result-column
// position without copying anything: a text view stays valid only until the next row.
// Callers look each position up once by label and read every row by position, so a long
// result is read without holding its rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3_stmt;

namespace morvane {

class RowCursor {
 public:
  explicit RowCursor(sqlite3_stmt* stmt) : stmt_(stmt) {}

  // The position of the result column labelled `label`; DatabaseError when there is none.
  int column(std::string_view label) const;

  bool isNull(int column) const;
  // 0 for null.
  std::int64_t integer(int column) const;
  std::optional<std::int64_t> optInteger(int column) const;
  // The empty text for null.
  std::string_view text(int column) const;
  std::optional<std::string_view> optText(int column) const;

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace morvane
