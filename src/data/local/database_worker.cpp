// The worker's queue and loop.
#include "data/local/database_worker.h"

#include <cassert>

namespace morvane {

DatabaseWorker::DatabaseWorker() : thread_([this] { loop(); }) {}

DatabaseWorker::~DatabaseWorker() { stop(); }

bool DatabaseWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void DatabaseWorker::stop() {
  assert(!isCurrentThread());
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void DatabaseWorker::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();  // jobs catch their own exceptions and hand them to the waiting caller
  }
}

}  // namespace morvane
