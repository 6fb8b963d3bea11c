// The main of a benchmark that drives real screens: the business clock's zone, the
// offscreen platform and one QApplication for the whole run. `beforeShutdown` lets go of
// what a benchmark keeps open between its runs while the application still stands.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace morvane::bench {

inline int runWidgetBenchmarks(int argc, char** argv,
                               const std::function<void()>& beforeShutdown = {}) {
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const QApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (beforeShutdown) beforeShutdown();
  benchmark::Shutdown();
  return 0;
}

}  // namespace morvane::bench
