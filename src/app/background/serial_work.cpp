// One drain at a time empties the queue on a runner thread; a job asked for while it
// runs is taken by the same drain, so no two pieces ever overlap or swap places.
#include "app/background/serial_work.h"

#include <exception>
#include <utility>

#include "app/background/background_runner.h"

namespace morvane {

SerialWork::SerialWork(std::weak_ptr<BackgroundRunner> runner) : runner_(std::move(runner)) {}

void SerialWork::run(std::function<void()> work) {
  const auto runner = runner_.lock();
  if (!runner) {
    work();
    return;
  }
  {
    std::lock_guard lock(queue_->mutex);
    queue_->pending.push_back(std::move(work));
    if (queue_->draining) return;
    queue_->draining = true;
  }
  runner->runInBackground([queue = queue_] { drain(*queue); });
}

void SerialWork::drain(Queue& queue) {
  std::exception_ptr failure;
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.pending.empty()) {
        queue.draining = false;
        break;
      }
      next = std::move(queue.pending.front());
      queue.pending.pop_front();
    }
    try {
      next();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  // The runner hands it to the error sink.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace morvane
