#include "data/store/version_stamps.h"

#include <variant>

namespace morvane::version_stamps {
namespace {

std::string keyOf(const SyncOp& op) { return "version_stamp/" + op.entity + "/" + op.entityId; }

}  // namespace

bool madeOn(AppDatabase& db, const SyncOp& op, std::int64_t version) {
  if (version <= 1 || op.hlc.empty()) return true;
  const auto rows = db.query("SELECT value FROM local_state WHERE key = ?", {keyOf(op)});
  if (rows.empty()) return true;
  const auto* stamp = std::get_if<std::string>(&rows.front().at("value"));
  return stamp == nullptr || *stamp < op.hlc;
}

void made(AppDatabase& db, const SyncOp& op) {
  if (op.hlc.empty()) return;
  db.execute(
      "INSERT INTO local_state (key, value) VALUES (?, ?) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      {keyOf(op), op.hlc});
}

}  // namespace morvane::version_stamps
