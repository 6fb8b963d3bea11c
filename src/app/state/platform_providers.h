// The platform services that providers read, under provider names. Start-up gives them
// their real implementations; until then reading one fails, and tests override them
// with fakes.
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "core/platform/preferences_store.h"

namespace morvane {

extern const Provider<std::shared_ptr<PreferencesStore>> preferencesStoreProvider;

}  // namespace morvane
