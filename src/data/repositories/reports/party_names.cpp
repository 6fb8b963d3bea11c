/*
 * Answers from a map and reads the database only on a miss, under one lock, so threads asking
 * together read an id once.
 */
#include "data/repositories/reports/party_names.h"

#include "data/local/app_database.h"

namespace morvane {

std::optional<std::string_view> PartyNames::of(AppDatabase& db, std::string_view id) {
  const std::lock_guard lock(mutex_);
  auto found = names_.find(id);
  if (found == names_.end()) {
    std::string key(id);
    std::optional<std::string> name;
    db.forEachRow("SELECT name FROM parties WHERE id = ?", {key}, [&name](const RowCursor& r) {
      if (const auto text = r.optText(0)) name = std::string(*text);
    });
    // A missing or null name is kept too, so it is not read again.
    found = names_.emplace(std::move(key), std::move(name)).first;
  }
  if (!found->second) return std::nullopt;
  return std::string_view(*found->second);
}

}  // namespace morvane
