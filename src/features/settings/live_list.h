// The value of a live list for a settings page that draws whatever it holds: the list
// once it has arrived, empty while it loads or after it failed.
#pragma once

#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"

namespace morvane {

template <class T>
std::vector<T> liveListOf(ProviderContainer& c, const StreamProvider<std::vector<T>>& provider) {
  try {
    const auto value = c.read(provider);
    if (const auto* list = value.valueOrNull()) return *list;
  } catch (...) {
  }
  return {};
}

}  // namespace morvane
