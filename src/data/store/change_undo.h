// Records what a piece of work changes in the business tables, so that it can be undone
// exactly later: every row it inserted removed, every row it updated or removed put back
// as it was, in the changeset format of SQLite's session extension, which applies it. The
// computer's own tables (the outbox, refused operations) are left out, so undoing a change
// never touches them. Local state is recorded: while a change applies, the only local state
// written is the stamp of the version it makes (version_stamps.h), what is known of a goods
// document and the mark of a change dropped (dropped_ops.h), which its undo puts back with
// the rows.
#pragma once

#include <functional>
#include <string>

#include "data/local/app_database.h"

namespace morvane {

struct RecordedChange {
  // The undo, as a text that can be kept (an inverted changeset in hex); empty when the
  // work changed nothing.
  std::string undo;
  bool changedNothing() const { return undo.empty(); }
};

// Runs `work` on the database's writer (inside the caller's transaction) and returns how
// to undo what it changed.
RecordedChange recordChanges(AppDatabase& db, const std::function<void()>& work);

// Applies an undo made by recordChanges to the state that change left.
void undoChange(AppDatabase& db, const std::string& undo);

}  // namespace morvane
