// Work that must end in the order it was asked for, off the UI thread: each job runs on
// the background runner after the one before it has ended. Preference writes go through
// it, so the last choice made is the one that stays however fast the person changes it.
// A failing job goes to the runner's error sink and the next one still runs. Ask from
// the UI thread; without a runner (the program is ending) the job runs at once.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace morvane {

class BackgroundRunner;

class SerialWork {
 public:
  explicit SerialWork(std::weak_ptr<BackgroundRunner> runner);

  void run(std::function<void()> work);

 private:
  struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> pending;
    bool draining = false;
  };
  static void drain(Queue& queue);

  std::weak_ptr<BackgroundRunner> runner_;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace morvane
