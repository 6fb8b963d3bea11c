// Fills a column list again in place for the next row of the same shape. Entry i takes
// the i-th column put and keeps the room its name and text value already had, so a list
// filled for row after row allocates nothing once the first row has grown it. Entries past
// the last one put are dropped when the refill ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/local/sql_value.h"

namespace morvane {

class ColumnRefill {
 public:
  explicit ColumnRefill(ColumnValues& out) : out_(out) {}
  ~ColumnRefill();
  ColumnRefill(const ColumnRefill&) = delete;
  ColumnRefill& operator=(const ColumnRefill&) = delete;

  void put(std::string_view name, SqlValue&& value);
  void text(std::string_view name, std::string_view value);
  void integer(std::string_view name, std::int64_t value);
  void null(std::string_view name);

 private:
  // The entry of the next column, its name already set.
  SqlValue& next(std::string_view name);

  ColumnValues& out_;
  std::size_t used_ = 0;
};

}  // namespace morvane
