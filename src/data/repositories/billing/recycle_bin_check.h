// The one check that every edit of a stored record makes first: a record in the Recycle
// bin is brought back from there, never changed by an edit that was opened earlier or
// from an old link. Called by the repository's update operations.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"
#include "data/local/app_database.h"

namespace morvane {

// The record to change is in the Recycle bin; detail "table".
class InRecycleBin : public MorvaneError {
 public:
  explicit InRecycleBin(const std::string& table)
      : MorvaneError("in_recycle_bin", "The record is in the Recycle bin.", {{"table", table}}) {}
};

// The tables whose records an edit form changes by id.
enum class EditedTable { parties, items, staff };

// InRecycleBin when the record with `id` is stored and deleted; a record not stored here
// passes (its update may arrive before it does).
void refuseInRecycleBin(AppDatabase& db, EditedTable table, const std::string& id);

}  // namespace morvane
