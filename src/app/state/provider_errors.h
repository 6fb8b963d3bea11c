// Failures of the state container itself: a provider that needs itself while it is
// being made, and a value read before it arrived. Readers see them like any other
// failure of a provider.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class ProviderCycle : public MorvaneError {
 public:
  explicit ProviderCycle(const std::string& name)
      : MorvaneError("provider_cycle", "Provider " + name + " depends on itself.") {}
};

class ProviderLoading : public MorvaneError {
 public:
  ProviderLoading() : MorvaneError("provider_loading", "The value has not arrived yet.") {}
};

}  // namespace morvane
