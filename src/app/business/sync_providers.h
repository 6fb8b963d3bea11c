// The open business's sync engine and its status. The engine is made and started on
// first read and stopped (its timers and outbox watch with it) as soon as the open
// business, its write permission or series code, the database, the server client or the
// clock changes. A business without a server, and a test copy (whatever the build), has
// no engine: reading it fails with SyncUnavailable, and so does the status.
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "core/errors/morvane_error.h"
#include "data/sync/sync_engine.h"

namespace morvane {

class SyncUnavailable : public MorvaneError {
 public:
  SyncUnavailable()
      : MorvaneError("sync_unavailable", "This business is kept on this computer only.") {}
};

// Whether the open business syncs at all: false without a server, for a test copy and
// without a business; the sync badge and the sync tiles then stay hidden.
extern const Provider<bool> syncAvailableProvider;
extern const Provider<std::shared_ptr<SyncEngine>> syncEngineProvider;
// The engine's latest status first (idle for a new engine), then each one it publishes.
extern const StreamProvider<SyncStatus> syncStatusProvider;
// The gate of the open business's database that every engine made on it runs through.
extern const Provider<std::shared_ptr<SyncGate>> syncGateProvider;
// What a restore pauses: the gate of the open business's database, which waits for the
// runs of its current engine and of any engine being replaced, or a pause that does
// nothing when the business does not sync.
extern const Provider<std::shared_ptr<SyncPause>> syncPauseProvider;

}  // namespace morvane
