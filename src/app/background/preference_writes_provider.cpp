/*
 * Makes the queue over the run's background runner, which the queue holds only weakly.
 */
#include "app/background/preference_writes_provider.h"

#include "app/session/session_services.h"

namespace morvane {

const Provider<std::shared_ptr<SerialWork>> preferenceWritesProvider(
    "preferenceWritesProvider",
    [](Ref& ref) { return std::make_shared<SerialWork>(ref.read(backgroundRunnerProvider)); });

}  // namespace morvane
