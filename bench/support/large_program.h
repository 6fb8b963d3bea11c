// What the benchmarks that drive the assembled program on the large business share: the
// program started over the test stores on the large business's test copy, the first
// visible widget of a name, waiting until a step's effects have been processed, and the
// report of a run against its goal.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <memory>

#include "assembled_program.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/large_business_bootstrap.h"

namespace morvane::bench {

// Starts the program with its data in `paths` and opens the test copy, made as the large
// business. False when either failed.
inline bool startOnLargeBusiness(AssembledProgram& program, const std::shared_ptr<Paths>& paths) {
  AppServices services;
  services.paths = paths;
  services.preferences = std::make_shared<InMemoryPreferencesStore>();
  services.secrets = std::make_shared<InMemorySecureStore>();
  services.serverGiven = true;  // no server: the run is local only
  services.bootstrap = std::make_shared<LargeBusinessBootstrap>(paths);
  services.quit = [](int) {};
  return program.start(std::move(services)) && program.openTestCopy(600000);
}

template <typename T>
T* visibleWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (T* w : top->findChildren<T*>(name))
      if (w->isVisible()) return w;
  return nullptr;
}

// Processes what is queued, deletions included, until done() holds and once more after,
// so that what done() waited for has been laid out and painted.
template <typename Done>
bool answer(Done done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return true;
}

// The mean and the longest of a run's iterations against a goal for the mean.
inline void reportAgainstGoal(benchmark::State& state, double totalMs, double longestMs,
                              double goalMs) {
  const double mean =
      state.iterations() > 0 ? totalMs / static_cast<double>(state.iterations()) : 0;
  state.counters["mean_ms"] = mean;
  state.counters["longest_ms"] = longestMs;
  state.counters["goal_ms"] = goalMs;
  state.counters["met"] = mean <= goalMs ? 1 : 0;
}

}  // namespace morvane::bench
