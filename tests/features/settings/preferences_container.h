// A container over an in-memory preferences store and a background runner of its own (the
// preference writes run there), for the pages of this computer's own settings; more
// overrides may join it.
#pragma once

#include <memory>
#include <vector>

#include "app/background/background_runner.h"
#include "app/session/session_services.h"
#include "app/state/container.h"
#include "app/state/platform_providers.h"
#include "support/in_memory_preferences_store.h"

namespace morvane::settings_test {

inline std::unique_ptr<ProviderContainer> containerOver(
    const std::shared_ptr<InMemoryPreferencesStore>& store, std::vector<Override> more = {}) {
  static ErrorSink sink;  // outlives every runner made here
  more.push_back(
      overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(store)));
  more.push_back(overrideWithValue(backgroundRunnerProvider,
                                   std::make_shared<BackgroundRunner>(sink)));
  return std::make_unique<ProviderContainer>(std::move(more));
}

}  // namespace morvane::settings_test
