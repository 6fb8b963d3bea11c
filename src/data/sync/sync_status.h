// What the sync engine tells the sync badge and the screens that show the last sync:
// the phase of the engine, when the last successful run ended and, while offline or in
// error, the failure's message. A plain value, copied to every observer.
#pragma once

#include <optional>
#include <string>

#include "core/time/date_time.h"

namespace morvane {

enum class SyncPhase { idle, syncing, offline, error };

struct SyncStatus {
  SyncPhase phase = SyncPhase::idle;
  // The end of the last successful run since the engine was made; none before.
  std::optional<DateTime> lastSynced;
  // The failure's message in phases offline and error; none otherwise.
  std::optional<std::string> message;

  bool operator==(const SyncStatus&) const = default;
};

}  // namespace morvane
