// A count of closes under way per business; the close's work lowers it even when the
// close fails, so a waiting opening never hangs on a failed close.
#include "app/startup/database_closings.h"

namespace morvane {

void DatabaseClosings::closeLater(const std::string& businessId,
                                  std::shared_ptr<AppDatabase> database, BackgroundRunner& runner) {
  {
    std::lock_guard lock(mutex_);
    ++underWay_[businessId];
  }
  runner.runInBackground(
      [self = shared_from_this(), businessId, database = std::move(database)]() mutable {
        struct End {
          DatabaseClosings& closings;
          const std::string& id;
          ~End() { closings.ended(id); }
        } end{*self, businessId};
        database->close();
        database.reset();
      });
}

void DatabaseClosings::ended(const std::string& businessId) {
  {
    std::lock_guard lock(mutex_);
    if (--underWay_[businessId] <= 0) underWay_.erase(businessId);
  }
  changed_.notify_all();
}

void DatabaseClosings::waitFor(const std::string& businessId) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return underWay_.count(businessId) == 0; });
}

}  // namespace morvane
