// The clock by which the open business's live queries wait out a burst of commits: a
// scheduler on real time of their own, unless a test gives them a manual one.
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "core/platform/scheduler.h"

namespace morvane {

extern const Provider<std::shared_ptr<Scheduler>> liveSchedulerProvider;

}  // namespace morvane
