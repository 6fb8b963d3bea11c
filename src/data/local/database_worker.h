// The thread of one business database: runs the jobs posted to it one at a time, in
// order of arrival. Started by the database's first statement and stopped by closing;
// a job never runs after stop() returns.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace morvane {

class DatabaseWorker {
 public:
  DatabaseWorker();
  ~DatabaseWorker();
  DatabaseWorker(const DatabaseWorker&) = delete;
  DatabaseWorker& operator=(const DatabaseWorker&) = delete;

  // Queues the job; false when the worker is stopping and the job will not run.
  bool post(std::function<void()> job);
  bool isCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  // Runs the jobs already queued, then ends the thread. Must not be called from it.
  void stop();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace morvane
