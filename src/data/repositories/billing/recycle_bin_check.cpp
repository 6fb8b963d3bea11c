/*
 * Looks for a row with the given id whose deleted_at is set and throws InRecycleBin if there is
 * one; the table name joined into the SQL comes only from the EditedTable enum.
 */
#include "data/repositories/billing/recycle_bin_check.h"

namespace morvane {

namespace {

const char* nameOf(EditedTable table) {
  switch (table) {
    case EditedTable::parties:
      return "parties";
    case EditedTable::items:
      return "items";
    case EditedTable::staff:
      return "staff";
  }
  return "parties";
}

}  // namespace

void refuseInRecycleBin(AppDatabase& db, EditedTable table, const std::string& id) {
  const std::string name = nameOf(table);
  const auto rows = db.query(
      "SELECT 1 AS deleted FROM " + name + " WHERE id = ? AND deleted_at IS NOT NULL", {id});
  if (!rows.empty()) throw InRecycleBin(name);
}

}  // namespace morvane
