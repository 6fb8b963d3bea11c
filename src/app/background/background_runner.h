// Runs engine work off the UI thread and brings its outcome back: runInBackground(work,
// onDone) calls work() on a thread pool and then onDone(result) on the thread that made
// the runner (the UI thread), with the value or the exception of the work. An exception
// that nobody handles — escaping onDone, or left unread in the result — goes to the
// error sink; none ever ends the process. Make and destroy the runner on the UI thread;
// destroying it waits for running work and drops outcomes not yet delivered.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>

#include "app/background/background_result.h"
#include "app/background/error_sink.h"

class QThreadPool;

namespace morvane {

class BackgroundRunner {
 public:
  // maxThreads 0 takes one thread per processor core.
  explicit BackgroundRunner(ErrorSink& sink, int maxThreads = 0);
  ~BackgroundRunner();
  BackgroundRunner(const BackgroundRunner&) = delete;
  BackgroundRunner& operator=(const BackgroundRunner&) = delete;

  // onDone takes BackgroundResult<R>&, R being what work returns. With a receiver,
  // onDone runs only while the receiver still exists (a closed screen hears nothing;
  // a failure is then reported to the sink instead).
  template <typename Work, typename OnDone>
  void runInBackground(Work work, OnDone onDone, QObject* receiver = nullptr);

  // Work whose outcome nobody waits for; its exception goes to the sink.
  template <typename Work>
  void runInBackground(Work work) {
    runInBackground(std::move(work), [](auto&) {});
  }

  ErrorSink& errorSink() const { return sink_; }

 private:
  void start(std::function<void()> task);
  void deliver(std::function<void()> task);

  template <typename T, typename Work>
  static BackgroundResult<T> compute(Work& work) {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        return BackgroundResult<T>::success();
      } else {
        return BackgroundResult<T>::success(work());
      }
    } catch (...) {
      return BackgroundResult<T>::failure(std::current_exception());
    }
  }

  ErrorSink& sink_;
  std::unique_ptr<QThreadPool> pool_;
  std::unique_ptr<QObject> uiContext_;
};

template <typename Work, typename OnDone>
void BackgroundRunner::runInBackground(Work work, OnDone onDone, QObject* receiver) {
  using T = std::invoke_result_t<Work&>;
  // Shared so that move-only work and handlers fit into std::function.
  auto sharedWork = std::make_shared<Work>(std::move(work));
  auto sharedDone = std::make_shared<OnDone>(std::move(onDone));
  const QPointer<QObject> guard(receiver);
  const bool bound = receiver != nullptr;
  start([this, sharedWork, sharedDone, guard, bound] {
    auto result = std::make_shared<BackgroundResult<T>>(compute<T>(*sharedWork));
    deliver([this, result, sharedDone, guard, bound] {
      if (!bound || guard) (*sharedDone)(*result);
      if (auto unread = result->unobservedError()) sink_.report(unread);
    });
  });
}

}  // namespace morvane
