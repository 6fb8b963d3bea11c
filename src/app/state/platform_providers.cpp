// Unset platform providers fail with a state error, so that a reader sees a failure
// rather than a store that silently forgets what it is given.
#include "app/state/platform_providers.h"

#include "core/errors/morvane_error.h"

namespace morvane {

const Provider<std::shared_ptr<PreferencesStore>> preferencesStoreProvider(
    "preferencesStoreProvider", [](Ref&) -> std::shared_ptr<PreferencesStore> {
      throw MorvaneError("state", "The preferences store is not set up.");
    });

}  // namespace morvane
