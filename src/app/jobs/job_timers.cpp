// Cancelling a timer waits for a tick in progress on the scheduler's thread; a tick only
// posts to the UI thread, so the clean-up never waits for long.
#include "app/jobs/job_timers.h"

#include "app/business/ui_thread.h"

namespace morvane {

void startJobTimers(Ref& ref, Scheduler& scheduler, std::chrono::milliseconds firstRun,
                    std::function<void()> run) {
  auto live = std::make_shared<bool>(true);
  auto tick = [live, run = std::move(run)] {
    postToUiThread([live, run] {
      if (*live) run();
    });
  };
  auto periodic = std::make_shared<Timer>(scheduler.every(kJobPeriod, tick));
  auto first = std::make_shared<Timer>(scheduler.after(firstRun, tick));
  ref.onDispose([live, periodic, first] {
    *live = false;
    periodic->cancel();
    first->cancel();
  });
}

}  // namespace morvane
