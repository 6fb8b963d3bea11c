// A container over an in-memory preferences store, for the pages of this computer's own
// settings; more overrides may join it.
#pragma once

#include <memory>
#include <vector>

#include "app/state/container.h"
#include "app/state/platform_providers.h"
#include "support/in_memory_preferences_store.h"

namespace morvane::settings_test {

inline std::unique_ptr<ProviderContainer> containerOver(
    const std::shared_ptr<InMemoryPreferencesStore>& store, std::vector<Override> more = {}) {
  more.push_back(
      overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(store)));
  return std::make_unique<ProviderContainer>(std::move(more));
}

}  // namespace morvane::settings_test
