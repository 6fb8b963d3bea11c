// This computer's own operations that the pulled log has not brought back yet, in the
// order they were made, each with the undo of what applying it changed here. They are
// kept in the computer's local state, so they outlive a restart and never leave it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/app_database.h"
#include "data/store/sync_op.h"

namespace morvane {

struct PendingChange {
  std::string key;
  SyncOp op;
  std::string undo;  // empty when applying it changed nothing
};

class PendingChanges {
 public:
  explicit PendingChanges(AppDatabase& db) : db_(db) {}

  // Oldest first.
  std::vector<PendingChange> all();
  bool empty();
  // Keeps the operation last.
  void add(const SyncOp& op, const std::string& undo);
  // The same with the operation's payload text given, as SyncOp::payloadText() writes it.
  void add(const SyncOp& op, std::string_view payloadText, const std::string& undo);

  // Keeps operations last one after the other, as `add` keeps each, reading and moving
  // on the place of the next one once for them all. Lives within one transaction.
  class Appender {
   public:
    explicit Appender(AppDatabase& db);
    void add(const SyncOp& op, std::string_view payloadText, const std::string& undo);
    // Stores the place of the operation kept next; nothing when none was added.
    void finish();

   private:
    AppDatabase& db_;
    std::uint64_t first_;
    std::uint64_t next_;
  };
  // Keeps the undo of an operation applied again.
  void replaceUndo(const std::string& key, const std::string& undo);
  // Forgets one operation (its place in the log is known, or the server refused it).
  void forget(const std::string& opId);
  void forgetAll();

 private:
  AppDatabase& db_;
};

}  // namespace morvane
