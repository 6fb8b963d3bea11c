// How long the bill page takes to open and to answer a keystroke in a product box on a
// business of 5,000 products and 5,000 parties (support/large_business.h), driven through
// the assembled program offscreen. Opening goes from home to a new bill and lasts until the
// first product box shows and the events it caused (layout, painting, deletions) are
// processed. A keystroke types into the first product box, one key at a time towards
// "Product 12" and back with Backspace, and lasts the same way until the suggestions show
// what was typed. Goal: 16 ms for a keystroke (one frame), measured as the mean; the
// longest is printed too.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

#include "core/ui/forms/suggestion_box.h"
#include "support/folder_paths.h"
#include "support/large_business.h"
#include "support/large_program.h"
#include "support/temporary_folder.h"
#include "support/widgets_bench_main.h"

namespace morvane {
namespace {

constexpr double kKeyGoalMs = 16;

// The assembled program on the large business, at home.
struct Counter {
  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  AssembledProgram program;
  std::string failure;

  Counter() {
    if (!bench::startOnLargeBusiness(program, paths)) {
      failure = "the large business did not open";
      return;
    }
    program.visit("/");
    AssembledProgram::settle(2000);
  }

  SuggestionBox* productBox() {
    return bench::visibleWidget<SuggestionBox>(QStringLiteral("bp-product-0"));
  }

  // Over home, as the counter opens a new bill, until its first product box shows.
  bool openBill() {
    auto& router = program.router();
    while (router.canPop()) router.pop();
    if (router.currentLocation() != "/") router.go("/");
    router.push("/bill/new");
    return bench::answer([&] { return productBox() != nullptr; });
  }
};

// Made by the first benchmark that needs it and ended by main before the application.
std::unique_ptr<Counter> openCounter;

Counter& counter() {
  if (!openCounter) openCounter = std::make_unique<Counter>();
  return *openCounter;
}

void BM_OpenTheBillPage(benchmark::State& state) {
  Counter& c = counter();
  if (!c.failure.empty()) {
    state.SkipWithError(c.failure.c_str());
    return;
  }
  double longestMs = 0;
  for (auto _ : state) {
    c.program.visit("/");
    AssembledProgram::settle(300);
    QElapsedTimer clock;
    clock.start();
    const bool opened = c.openBill();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000.0);
    longestMs = std::max(longestMs, ms);
    if (!opened) {
      state.SkipWithError("the bill page did not open");
      return;
    }
  }
  state.counters["longest_ms"] = longestMs;
}
BENCHMARK(BM_OpenTheBillPage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_KeystrokeInProductBox(benchmark::State& state) {
  Counter& c = counter();
  if (!c.failure.empty() || !c.openBill()) {
    state.SkipWithError("the bill page did not open");
    return;
  }
  SuggestionBox* box = c.productBox();
  box->setFocus();
  // The products have arrived once their suggestions show.
  QTest::keyClick(box, 'P');
  if (!bench::answer([&] { return box->shownKeys().size() > 1; })) {
    state.SkipWithError("no product was suggested");
    return;
  }
  const QString typed = QStringLiteral("Product 12");
  double totalMs = 0;
  double longestMs = 0;
  bool forward = true;
  for (auto _ : state) {
    const QString before = box->text();
    if (forward && before.size() == typed.size()) forward = false;
    if (!forward && before.isEmpty()) forward = true;
    const QString after = forward ? typed.left(before.size() + 1) : before.chopped(1);
    QElapsedTimer clock;
    clock.start();
    if (forward) {
      QTest::keyClick(box, typed.at(before.size()).toLatin1());
    } else {
      QTest::keyClick(box, Qt::Key_Backspace);
    }
    const bool shown = bench::answer([&] { return box->text() == after; });
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000.0);
    totalMs += ms;
    longestMs = std::max(longestMs, ms);
    if (!shown) {
      state.SkipWithError("the product box did not take the key");
      return;
    }
  }
  bench::reportAgainstGoal(state, totalMs, longestMs, kKeyGoalMs);
}
BENCHMARK(BM_KeystrokeInProductBox)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  return morvane::bench::runWidgetBenchmarks(argc, argv, [] { morvane::openCounter.reset(); });
}
