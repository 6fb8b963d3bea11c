// The timers of one build of a background job: a first run after a short delay, then a
// run every hour from the build. Ticks arrive on the scheduler's thread and are handed
// to the UI thread; once the build is discarded (clean-up cancels the timers) no tick
// reaches the job, even one already on its way.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/state/providers.h"
#include "core/platform/scheduler.h"

namespace morvane {

inline constexpr std::chrono::milliseconds kJobPeriod{std::chrono::hours(1)};

// Sets both timers for the build that ref belongs to; run is called on the UI thread.
void startJobTimers(Ref& ref, Scheduler& scheduler, std::chrono::milliseconds firstRun,
                    std::function<void()> run);

}  // namespace morvane
