// Binds the values of one run of a statement to its "?" placeholders in order. Texts and
// blobs are bound where they lie, without a copy, so each must stay unchanged until the
// run ends; a caller binds straight from the rows it holds instead of copying them into
// a list of values first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/local/sql_value.h"

struct sqlite3_stmt;

namespace morvane {

class StatementBinder {
 public:
  explicit StatementBinder(sqlite3_stmt* stmt);

  void value(const SqlValue& v);
  void text(std::string_view text);
  void text(const std::string& text) { this->text(std::string_view(text)); }
  // NULL when there is none.
  void text(const std::optional<std::string>& text);
  void integer(std::int64_t n);
  void null();

  // How many values were given; those past the statement's placeholders are not bound.
  int count() const { return next_ - 1; }

 private:
  // The place of the next value, or 0 past the last placeholder.
  int take();
  void check(int rc) const;

  sqlite3_stmt* stmt_;
  int placeholders_;
  int next_ = 1;
};

// Binds the values of one run, in order.
using BindValues = std::function<void(StatementBinder&)>;

}  // namespace morvane
