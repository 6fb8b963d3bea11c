#include "data/store/version_stamps.h"

#include <variant>

#include "core/clock/hlc.h"

namespace morvane::version_stamps {
namespace {

std::string keyOf(const SyncOp& op) { return "version_stamp/" + op.entity + "/" + op.entityId; }

// A stamp that a clock can pass: one that no clock observes would hold every later
// change of the document below it.
bool passable(const std::string& stamp) {
  return stamp.find('-') == 16 && Hlc::parse(stamp).has_value();
}

}  // namespace

bool madeOn(AppDatabase& db, const SyncOp& op, std::int64_t version) {
  if (version <= 1 || op.hlc.empty()) return true;
  const auto rows = db.query("SELECT value FROM local_state WHERE key = ?", {keyOf(op)});
  if (rows.empty()) return true;
  const auto* stamp = std::get_if<std::string>(&rows.front().at("value"));
  return stamp == nullptr || *stamp < op.hlc;
}

void made(AppDatabase& db, const SyncOp& op) {
  if (!passable(op.hlc)) {
    db.execute("DELETE FROM local_state WHERE key = ?", {keyOf(op)});
    return;
  }
  db.execute(
      "INSERT INTO local_state (key, value) VALUES (?, ?) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      {keyOf(op), op.hlc});
}

}  // namespace morvane::version_stamps
