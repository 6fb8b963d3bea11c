// Listening keeps a provider made and makes it again at once when what it watches
// changes, so a new business gets a new engine and new job timers without a reader.
#include "app/jobs/background_jobs.h"

#include "app/business/sync_providers.h"
#include "app/jobs/auto_backup.h"
#include "app/jobs/repeat_maker.h"

namespace morvane {

void BackgroundJobs::start() {
  if (started_) return;
  started_ = true;
  kept_.push_back(container_.listen(syncStatusProvider, [] {}));
  kept_.push_back(container_.listen(repeatMakerProvider, [] {}));
  kept_.push_back(container_.listen(autoBackupProvider, [] {}));
}

}  // namespace morvane
