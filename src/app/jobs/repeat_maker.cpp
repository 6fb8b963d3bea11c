// A run reads the repository of the moment (not watched), makes the bills off the UI
// thread and takes the outcome back on it. A run still going when its build is
// discarded finishes, but leaves the new build's list alone.
#include "app/jobs/repeat_maker.h"

#include "app/business/business_services.h"
#include "app/business/repository_provider.h"
#include "app/jobs/job_failure.h"
#include "app/jobs/job_timers.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"

namespace morvane {
const Provider<RepeatBillsRun> repeatBillsRunProvider("repeatBillsRunProvider",
                                                      [](Ref&) -> RepeatBillsRun {
                                                        return [](BillingRepository& repository) {
                                                          return repository.makeDueRepeatBills();
                                                        };
                                                      });

RepeatMaker::~RepeatMaker() { *life_ = false; }

std::vector<std::string> RepeatMaker::build(Ref& ref) {
  auto current = std::make_shared<bool>(true);
  current_ = current;
  ref.onDispose([current] { *current = false; });
  try {
    ref.watch(repositoryProvider);
  } catch (...) {
    // No business is open: nothing to make until a repository appears.
    return {};
  }
  const auto business = ref.watch(activeBusinessProvider);
  if (!business || !isBusinessReady(ref, business->id)) return {};
  startJobTimers(ref, *ref.read(schedulerProvider), kFirstRun, [this] { run(); });
  return {};
}

void RepeatMaker::run() {
  if (running_ || !current_ || !*current_) return;
  running_ = true;
  const DebugLog log = ref().read(debugLogProvider);
  std::shared_ptr<BillingRepository> repository;
  RepeatBillsRun make;
  std::shared_ptr<BackgroundRunner> runner;
  try {
    runner = ref().read(backgroundRunnerProvider);
    make = ref().read(repeatBillsRunProvider);
    repository = ref().read(repositoryProvider);
  } catch (...) {
    log("Repeat bills not made: " + describeFailure(std::current_exception()));
    running_ = false;
    return;
  }
  runner->runInBackground(
      [repository, make] { return make(*repository); },
      [this, life = life_, current = current_, log](BackgroundResult<std::vector<std::string>>& r) {
        if (!*life) {
          r.error();
          return;
        }
        running_ = false;
        if (!r.ok()) {
          log("Repeat bills not made: " + describeFailure(r.error()));
          return;
        }
        const std::vector<std::string>& made = r.value();
        if (made.empty() || !*current) return;
        std::vector<std::string> next = state();
        next.insert(next.end(), made.begin(), made.end());
        setState(std::move(next));
      });
}

void RepeatMaker::dismiss() { setState({}); }

const NotifierProvider<RepeatMaker> repeatMakerProvider("repeatMakerProvider");

}  // namespace morvane
