// The thread of one business database: runs the jobs posted to it one at a time, in
// order of arrival. Started by the database's first statement and stopped by closing;
// a job never runs after stop() returns. Made with several threads (the database's
// readers), each thread takes the oldest job when it is free, so jobs may overlap.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane {

class DatabaseWorker {
 public:
  explicit DatabaseWorker(int threads = 1);
  ~DatabaseWorker();
  DatabaseWorker(const DatabaseWorker&) = delete;
  DatabaseWorker& operator=(const DatabaseWorker&) = delete;

  // Queues the job; false when the worker is stopping and the job will not run.
  bool post(std::function<void()> job);
  bool isCurrentThread() const;
  // Runs the jobs already queued, then ends the threads. Must not be called from one.
  void stop();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace morvane
