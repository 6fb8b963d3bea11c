// Column reads of the row being stepped, straight from SQLite's buffers.
#include "data/local/row_cursor.h"

#include <sqlite3.h>

#include <string>

#include "data/local/database_errors.h"

namespace morvane {

int RowCursor::column(std::string_view label) const {
  const int columns = sqlite3_column_count(stmt_);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(stmt_, c);
    if (name != nullptr && label == name) return c;
  }
  throw DatabaseError("No column " + std::string(label) + " in \"" + sqlite3_sql(stmt_) + "\"");
}

bool RowCursor::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t RowCursor::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<std::int64_t> RowCursor::optInteger(int column) const {
  if (isNull(column)) return std::nullopt;
  return sqlite3_column_int64(stmt_, column);
}

std::string_view RowCursor::text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::optional<std::string_view> RowCursor::optText(int column) const {
  // SQLite gives no text for null, so the type is asked only then: two calls a text instead
  // of three.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) {
    if (isNull(column)) return std::nullopt;
    return std::string_view();
  }
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace morvane
