// How long the step bill's items step takes to answer a tap and a keystroke on a business
// of 5,000 products (support/large_business.h), driven through the assembled program
// offscreen: a return for a customer opens on the items step with every product listed and
// three lines on the bill already. A tap clicks a product's row in the list and lasts until
// its line shows and the events it caused (layout, painting, deletions) are processed; the
// line is taken off again outside the timing. A keystroke types into the step's search
// field, one key at a time towards "Product 12" and back with Backspace, and lasts the same
// way until the list shows what was typed. Goal: 16 ms each (one frame), measured as the
// mean; the longest is printed too.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "support/folder_paths.h"
#include "support/large_business.h"
#include "support/large_program.h"
#include "support/temporary_folder.h"
#include "support/widgets_bench_main.h"

namespace morvane {
namespace {

constexpr double kGoalMs = 16;
constexpr int kLinesBefore = 3;

// The assembled program on the large business with the items step of a return open.
struct ItemsStep {
  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  AssembledProgram program;
  QListView* list = nullptr;
  QLineEdit* search = nullptr;
  std::string failure;

  ItemsStep() {
    if (!bench::startOnLargeBusiness(program, paths)) {
      failure = "the large business did not open";
      return;
    }
    if (!program.visit("/return/new?party=p1", true)) {
      failure = "the step bill did not open";
      return;
    }
    (void)AssembledProgram::waitUntil(
        [&] {
          list = bench::visibleWidget<QListView>(QStringLiteral("step-items"));
          return list && list->model()->rowCount() >= bench::kLargeProducts;
        },
        60000);
    search = bench::visibleWidget<QLineEdit>(QStringLiteral("bill-scan"));
    if (!list || list->model()->rowCount() < bench::kLargeProducts || !search) {
      failure = "the items step did not list the products";
      return;
    }
    for (int row = 0; row < kLinesBefore; ++row) {
      if (!tap(row)) {
        failure = "a product could not be put on the bill";
        return;
      }
    }
    AssembledProgram::settle(500);
  }

  // The row's own widget: there while its product is on the bill.
  QWidget* lineOf(int row) const { return list->indexWidget(list->model()->index(row, 0)); }

  bool tap(int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return bench::answer([&] { return lineOf(row) != nullptr; });
  }

  bool takeOff(int row) {
    QWidget* line = lineOf(row);
    if (!line) return false;
    const auto minus = line->findChildren<QToolButton*>(QRegularExpression("^minus-"));
    if (minus.isEmpty()) return false;
    minus.front()->click();
    return bench::answer([&] { return lineOf(row) == nullptr; });
  }
};

// Made by the first benchmark that needs it and ended by main before the application.
std::unique_ptr<ItemsStep> openStep;

ItemsStep& itemsStep() {
  if (!openStep) openStep = std::make_unique<ItemsStep>();
  return *openStep;
}

void BM_TapAddsAProduct(benchmark::State& state) {
  ItemsStep& step = itemsStep();
  if (!step.failure.empty()) {
    state.SkipWithError(step.failure.c_str());
    return;
  }
  double totalMs = 0;
  double longestMs = 0;
  int next = kLinesBefore;
  for (auto _ : state) {
    // The products below the ones already on the bill, each in turn.
    const int row = next;
    next = next + 1 < 40 ? next + 1 : kLinesBefore;
    QElapsedTimer clock;
    clock.start();
    const bool shown = step.tap(row);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000.0);
    totalMs += ms;
    longestMs = std::max(longestMs, ms);
    if (!shown || !step.takeOff(row)) {
      state.SkipWithError("a tapped product did not show on the bill, or stayed there");
      return;
    }
  }
  bench::reportAgainstGoal(state, totalMs, longestMs, kGoalMs);
}
BENCHMARK(BM_TapAddsAProduct)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_KeystrokeInSearch(benchmark::State& state) {
  ItemsStep& step = itemsStep();
  if (!step.failure.empty()) {
    state.SkipWithError(step.failure.c_str());
    return;
  }
  const QString typed = QStringLiteral("Product 12");
  step.search->setFocus();
  double totalMs = 0;
  double longestMs = 0;
  bool forward = true;
  for (auto _ : state) {
    const QString before = step.search->text();
    if (forward && before.size() == typed.size()) forward = false;
    if (!forward && before.isEmpty()) forward = true;
    const QString after = forward ? typed.left(before.size() + 1) : before.chopped(1);
    QElapsedTimer clock;
    clock.start();
    if (forward) {
      QTest::keyClick(step.search, typed.at(before.size()).toLatin1());
    } else {
      QTest::keyClick(step.search, Qt::Key_Backspace);
    }
    // The list is filtered while the key is handled; what it changed is painted after.
    const bool shown = bench::answer([&] { return step.search->text() == after; });
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000.0);
    totalMs += ms;
    longestMs = std::max(longestMs, ms);
    if (!shown) {
      state.SkipWithError("the search field did not take the key");
      return;
    }
  }
  step.search->clear();
  bench::reportAgainstGoal(state, totalMs, longestMs, kGoalMs);
}
BENCHMARK(BM_KeystrokeInSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  return morvane::bench::runWidgetBenchmarks(argc, argv, [] { morvane::openStep.reset(); });
}
