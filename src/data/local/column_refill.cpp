/*
 * Each put writes over the entry at `used_` or appends one, and the destructor cuts the list
 * there, so leftovers of a longer row stay until then.
 */
#include "data/local/column_refill.h"

#include <string>

namespace morvane {

ColumnRefill::~ColumnRefill() {
  out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(used_), out_.end());
}

SqlValue& ColumnRefill::next(std::string_view name) {
  if (used_ == out_.size()) out_.emplace_back();
  auto& [entryName, value] = out_[used_++];
  entryName.assign(name);
  // Valid only until a later call grows the list.
  return value;
}

void ColumnRefill::put(std::string_view name, SqlValue&& value) { next(name) = std::move(value); }

void ColumnRefill::text(std::string_view name, std::string_view value) {
  SqlValue& entry = next(name);
  // A null or number put here in between gives up the string's room.
  if (auto* held = std::get_if<std::string>(&entry)) {
    held->assign(value);
  } else {
    entry.emplace<std::string>(value);
  }
}

void ColumnRefill::integer(std::string_view name, std::int64_t value) { next(name) = value; }

void ColumnRefill::null(std::string_view name) { next(name) = SqlValue{}; }

}  // namespace morvane
