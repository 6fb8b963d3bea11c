// The SQLite bind calls, one value after the other.
#include "data/local/statement_binder.h"

#include <sqlite3.h>

#include "data/local/database_errors.h"

namespace morvane {

StatementBinder::StatementBinder(sqlite3_stmt* stmt)
    : stmt_(stmt), placeholders_(sqlite3_bind_parameter_count(stmt)) {}

int StatementBinder::take() {
  const int place = next_++;
  return place <= placeholders_ ? place : 0;
}

void StatementBinder::check(int rc) const {
  if (rc != SQLITE_OK) {
    throw DatabaseError(
        std::string("Cannot bind a value: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)), rc);
  }
}

void StatementBinder::value(const SqlValue& v) {
  if (isNull(v)) {
    null();
  } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
    integer(*n);
  } else if (const auto* d = std::get_if<double>(&v)) {
    if (const int at = take()) check(sqlite3_bind_double(stmt_, at, *d));
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    text(*s);
  } else if (const auto* b = std::get_if<SqlBlob>(&v)) {
    if (const int at = take()) {
      check(sqlite3_bind_blob64(stmt_, at, b->bytes.data(), b->bytes.size(), SQLITE_STATIC));
    }
  }
}

void StatementBinder::text(std::string_view text) {
  // A text without characters is the empty text, never NULL (which a null pointer binds).
  const char* characters = text.data() != nullptr ? text.data() : "";
  if (const int at = take()) {
    check(sqlite3_bind_text64(stmt_, at, characters, text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
}

void StatementBinder::text(const std::optional<std::string>& text) {
  if (text) {
    this->text(std::string_view(*text));
  } else {
    null();
  }
}

void StatementBinder::integer(std::int64_t n) {
  if (const int at = take()) check(sqlite3_bind_int64(stmt_, at, n));
}

void StatementBinder::null() {
  if (const int at = take()) check(sqlite3_bind_null(stmt_, at));
}

}  // namespace morvane
