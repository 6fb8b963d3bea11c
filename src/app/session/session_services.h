// The services the session and the open business are made from, under provider names:
// the secure store, the folders, the server the session talks to (null when the
// application was built without a server address) and the runner of background work.
// Start-up gives them their real implementations; tests override them with fakes.
#pragma once

#include <memory>

#include "app/background/background_runner.h"
#include "app/state/providers.h"
#include "core/platform/paths.h"
#include "core/platform/secure_store.h"
#include "data/session/session_server.h"

namespace morvane {

extern const Provider<std::shared_ptr<SecureStore>> secureStoreProvider;
extern const Provider<std::shared_ptr<Paths>> pathsProvider;
// The server client of the run, made once; null without a server address.
extern const Provider<std::shared_ptr<SessionServer>> apiProvider;
extern const Provider<std::shared_ptr<BackgroundRunner>> backgroundRunnerProvider;

}  // namespace morvane
