// Unset services fail with a state error, so that a reader sees a failure rather than
// a service that silently does nothing. The server alone defaults to none: a build
// without a server address still runs the test copy.
#include "app/session/session_services.h"

#include "core/errors/morvane_error.h"

namespace morvane {

const Provider<std::shared_ptr<SecureStore>> secureStoreProvider(
    "secureStoreProvider", [](Ref&) -> std::shared_ptr<SecureStore> {
      throw MorvaneError("state", "The secure store is not set up.");
    });

const Provider<std::shared_ptr<Paths>> pathsProvider("pathsProvider",
                                                     [](Ref&) -> std::shared_ptr<Paths> {
                                                       throw MorvaneError(
                                                           "state", "The folders are not set up.");
                                                     });

const Provider<std::shared_ptr<SessionServer>> apiProvider(
    "apiProvider", [](Ref&) -> std::shared_ptr<SessionServer> { return nullptr; });

const Provider<std::shared_ptr<BackgroundRunner>> backgroundRunnerProvider(
    "backgroundRunnerProvider", [](Ref&) -> std::shared_ptr<BackgroundRunner> {
      throw MorvaneError("state", "The background runner is not set up.");
    });

}  // namespace morvane
