// Closes business databases off the UI thread: closing waits for the statements still
// queued on the database's worker, which can take seconds. The next opening of the same
// business waits for its close on the thread that runs the opening's first statements,
// so two connections of one business never work at once. Safe to call from any thread.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/background/background_runner.h"
#include "data/local/app_database.h"

namespace morvane {

// Make it with make_shared: a close under way keeps it alive.
class DatabaseClosings : public std::enable_shared_from_this<DatabaseClosings> {
 public:
  // Hands the close to the runner and returns at once.
  void closeLater(const std::string& businessId, std::shared_ptr<AppDatabase> database,
                  BackgroundRunner& runner);
  // Returns once every close of the business handed over so far has ended. Blocks: never
  // call it on the UI thread.
  void waitFor(const std::string& businessId);

 private:
  void ended(const std::string& businessId);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, int> underWay_;
};

}  // namespace morvane
