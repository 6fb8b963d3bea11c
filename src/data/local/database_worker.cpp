// The worker's queue and loop.
#include "data/local/database_worker.h"

#include <cassert>

namespace morvane {

// Callers hand closures to a mutex-guarded queue through post, and each thread sits in loop,
// taking the front job and running it with the lock released so that others can post meanwhile.
// Stopping raises a flag that makes post refuse, then joins the threads; loop returns only once
// the queue is empty, so accepted jobs still run.
DatabaseWorker::DatabaseWorker(int threads) {
  threads_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

bool DatabaseWorker::isCurrentThread() const {
  const auto self = std::this_thread::get_id();
  for (const std::thread& thread : threads_) {
    if (thread.get_id() == self) return true;
  }
  return false;
}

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
  wake_.notify_all();
  for (std::thread& thread : threads_) {
    // A second stop, such as the destructor's after an explicit one, finds nothing joinable and
    // does no harm.
    if (thread.joinable()) thread.join();
  }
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
