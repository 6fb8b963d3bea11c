// How long the UI thread stops turning during a scripted day at the counter of a large
// business (100,000 bills, 5,000 products), driven through the real screens of the
// assembled program offscreen: open home, open the bill page and add lines by typing
// into the product box, save 50 bills, search in the global search, open the biggest
// customer's page and build its statement, open the year's sales register and download it
// as PDF and as XLSX. A watchdog timer on the UI thread records every gap between two of its
// turns; the program prints the gaps over 16 ms by step, the longest gap with its step and
// the 99th percentile of all gaps. Goals: the longest gap under 100 ms, the 99th percentile
// under 16 ms. The day runs once (the business is made first, in a few seconds); typing goes
// one key at a time as a person types, so each key's own work shows as its own gap. The
// driver waits by running the event loop, as the program's own loop does, so that its waiting
// is not counted as the program's gaps.
// UI_STALL_BILLS=n saves n bills instead of 50 (0 leaves the bill page out), to look at
// the other steps quickly; the figures against the goals are those of the whole day.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/business_providers.h"
#include "assembled_program.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/large_business.h"
#include "support/large_business_bootstrap.h"
#include "support/temporary_folder.h"
#include "support/widgets_bench_main.h"

namespace morvane {
namespace {

constexpr int kDayBills = 50;
constexpr int kLinesPerBill = 2;
constexpr double kLongestGoalMs = 100;
constexpr double kP99GoalMs = 16;
constexpr double kReportedGapMs = 16;
// The gap between two keys a quick person types.
constexpr int kKeyMs = 40;

// The watchdog: a timer that turns every few milliseconds on the UI thread and keeps the
// time between each two of its turns, with the step that was running.
class GapWatch {
 public:
  GapWatch() {
    timer_.setInterval(4);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
  }

  void start() {
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  void stop() {
    turn();
    timer_.stop();
  }
  // Names the step that runs from now on, and says so on stderr when it is a new one.
  void setStep(std::string step) {
    if (step != step_)
      std::fprintf(stderr, "%8.1f s  %s\n", clock_.elapsed() / 1000.0, step.c_str());
    step_ = std::move(step);
  }

  struct Gap {
    double ms;
    std::string step;
  };
  const std::vector<Gap>& longGaps() const { return longGaps_; }
  double longestMs() const { return longest_.ms; }
  const std::string& longestStep() const { return longest_.step; }
  double percentileMs(double p) const {
    if (gaps_.empty()) return 0;
    std::vector<double> sorted = gaps_;
    std::sort(sorted.begin(), sorted.end());
    const auto at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1));
    return sorted[at];
  }
  std::size_t turns() const { return gaps_.size(); }

 private:
  void turn() {
    const qint64 now = clock_.nsecsElapsed();
    const double ms = static_cast<double>(now - last_) / 1e6;
    last_ = now;
    gaps_.push_back(ms);
    if (ms > kReportedGapMs) longGaps_.push_back({ms, step_});
    if (ms > longest_.ms) longest_ = {ms, step_};
  }

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  std::string step_;
  std::vector<double> gaps_;
  std::vector<Gap> longGaps_;
  Gap longest_{0, ""};
};

// The first visible and enabled widget of that type and name in any window.
template <typename T>
T* visibleWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    QList<T*> candidates = top->findChildren<T*>(name);
    if (auto* itself = qobject_cast<T*>(top); itself && top->objectName() == name)
      candidates.prepend(itself);
    for (T* w : candidates)
      if (w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

// The same, waiting up to ms for it.
template <typename T>
T* waitForWidget(const QString& name, int ms = 30000) {
  T* found = nullptr;
  (void)AssembledProgram::waitUntil([&] { return (found = visibleWidget<T>(name)) != nullptr; },
                                    ms);
  return found;
}

// Types the text one key at a time, as a person does.
void typeSlowly(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(box, QString(c));
    AssembledProgram::settle(kKeyMs);
  }
}

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What was open when a step did not end: the dialogs on screen and the texts they show,
// the message shown and the bill's product boxes.
std::string openDialogs() {
  std::string shown;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    QList<QDialog*> dialogs = top->findChildren<QDialog*>();
    if (auto* itself = qobject_cast<QDialog*>(top)) dialogs.prepend(itself);
    for (QDialog* d : dialogs) {
      if (!d->isVisible()) continue;
      shown += " [" + d->objectName().toStdString() + ": " + d->windowTitle().toStdString();
      for (const QLabel* label : d->findChildren<QLabel*>())
        if (label->isVisible()) shown += " | " + label->text().toStdString();
      shown += "]";
    }
    for (const QLabel* message : top->findChildren<QLabel*>(QStringLiteral("message-bar-text")))
      if (message->isVisible()) shown += " [message: " + message->text().toStdString() + "]";
    for (const QLineEdit* box : top->findChildren<QLineEdit*>()) {
      if (box->isVisible() && box->objectName().startsWith(QStringLiteral("bp-product-")))
        shown += " [" + box->objectName().toStdString() + ": " + box->text().toStdString() + "]";
    }
  }
  return shown;
}

void require(bool ok, const std::string& what) {
  if (!ok) throw Failure(what + "; open:" + openDialogs());
}

// A register of several sheets asks what goes in the file first; the default choice is
// made.
void makeFile() {
  auto* make = waitForWidget<QPushButton>(QStringLiteral("excel-make"));
  require(make != nullptr, "no choice of what goes in the file");
  make->click();
}

// Closes the question that ends a download once the file is made.
void waitForDownload(const std::string& what) {
  auto* question = waitForWidget<QDialog>(QStringLiteral("save-or-share"), 600000);
  require(question != nullptr, what + ": the file was not made");
  question->reject();
  AssembledProgram::settle(200);
}

// The bills the day saves: 50 unless UI_STALL_BILLS says otherwise.
int billsOfTheDay() {
  const char* given = std::getenv("UI_STALL_BILLS");
  return given && *given ? std::max(0, std::atoi(given)) : kDayBills;
}

struct Day {
  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  AssembledProgram program;
  std::string biggestCustomer;

  bool open() {
    AppServices services;
    services.paths = paths;
    services.preferences = std::make_shared<InMemoryPreferencesStore>();
    services.secrets = std::make_shared<InMemorySecureStore>();
    services.serverGiven = true;  // no server: the run is local only
    services.bootstrap = std::make_shared<bench::LargeBusinessBootstrap>(paths);
    services.quit = [](int) {};
    if (!program.start(std::move(services)) || !program.openTestCopy(600000)) return false;
    const auto rows = program.container()
                          .read(databaseProvider)
                          ->query(
                              "SELECT party_id FROM invoices WHERE type = 'sale' AND party_id IS "
                              "NOT NULL GROUP BY "
                              "party_id ORDER BY SUM(total_paise) DESC, party_id LIMIT 1");
    if (rows.empty()) return false;
    biggestCustomer = std::get<std::string>(rows.front().begin()->second);
    // Away from home, so that the day starts by opening it; then the page's first loads
    // and the sample's own setup have landed.
    program.visit("/parties");
    AssembledProgram::settle(2000);
    return true;
  }

  void run(GapWatch& watch) {
    watch.setStep("open home");
    require(program.visit("/"), "home did not open");
    AssembledProgram::settle(1000);

    const int bills = billsOfTheDay();
    for (int b = 0; b < bills; ++b) {
      watch.setStep("open the bill page");
      require(program.visit("/bill/new", true), "the bill page did not open");
      watch.setStep("type lines");
      for (int line = 0; line < kLinesPerBill; ++line) {
        auto* box = waitForWidget<QLineEdit>("bp-product-" + QString::number(line));
        require(box != nullptr, "no product box for line " + std::to_string(line));
        box->setFocus();
        const int product = 1 + (b * kLinesPerBill + line) * 97 % bench::kLargeProducts;
        typeSlowly(box, QStringLiteral("Product %1").arg(product));
        QTest::keyClick(box, Qt::Key_Return);
        AssembledProgram::settle(kKeyMs);
      }
      watch.setStep("save the bill");
      auto* save = waitForWidget<QPushButton>(QStringLiteral("bp-create"));
      require(save != nullptr, "no save button");
      save->click();
      require(AssembledProgram::waitUntil(
                  [&] {
                    // A bill the page thinks short-paid asks who owes it: it was paid in
                    // full, in cash.
                    if (auto* full = visibleWidget<QPushButton>(QStringLiteral("bp-who-owes-full")))
                      full->click();
                    const std::string at = program.router().currentLocation();
                    return at.rfind("/bill/", 0) == 0 && at != "/bill/new";
                  },
                  30000),
              "bill " + std::to_string(b + 1) + " was not saved (at " +
                  program.router().currentLocation() + ")");
      AssembledProgram::settle(200);
    }

    watch.setStep("global search");
    require(program.visit("/"), "home did not open again");
    auto* opener = waitForWidget<QPushButton>(QStringLiteral("open-search"));
    require(opener != nullptr, "no search button");
    opener->click();
    auto* field = waitForWidget<QLineEdit>(QStringLiteral("search-field"));
    require(field != nullptr, "the search did not open");
    typeSlowly(field, QStringLiteral("Party 12"));
    AssembledProgram::settle(1000);
    if (auto* dialog = waitForWidget<QDialog>(QStringLiteral("search-dialog"), 1000))
      dialog->reject();
    AssembledProgram::settle(300);

    watch.setStep("party page");
    require(program.visit("/party/" + biggestCustomer, true), "the party page did not open");
    AssembledProgram::settle(1000);
    watch.setStep("party statement");
    auto* share = waitForWidget<QToolButton>(QStringLiteral("party-share-statement"));
    require(share != nullptr, "no statement button");
    share->click();
    // The statement of all time: the large business's year lies before today's.
    auto* period = waitForWidget<QAbstractButton>(QStringLiteral("statement-period-3"));
    require(period != nullptr, "no statement periods");
    period->click();
    waitForDownload("the statement");

    watch.setStep("sales register");
    require(
        program.visit(
            "/reports/sales?from=" + bench::kLargeYear.from + "&to=" + bench::kLargeYear.to, true),
        "the sales register did not open");
    // The workbook first: the PDF of a year's register is the longest to make.
    auto* xlsx = waitForWidget<QToolButton>(QStringLiteral("share-xlsx"), 120000);
    require(xlsx != nullptr, "no XLSX download");
    AssembledProgram::settle(1000);
    // Found again: the page may have made its controls anew while it settled.
    xlsx = waitForWidget<QToolButton>(QStringLiteral("share-xlsx"));
    require(xlsx != nullptr, "no XLSX download");
    watch.setStep("sales register XLSX");
    xlsx->click();
    makeFile();
    waitForDownload("the register's XLSX");
    watch.setStep("sales register PDF");
    auto* pdf = waitForWidget<QToolButton>(QStringLiteral("share-pdf"));
    require(pdf != nullptr, "no PDF download");
    pdf->click();
    makeFile();
    waitForDownload("the register's PDF");
    watch.setStep("after the day");
    AssembledProgram::settle(500);
  }
};

void uiStallsOfADay(benchmark::State& state) {
  Day day;
  if (!day.open()) {
    state.SkipWithError("the large business did not open");
    return;
  }
  GapWatch watch;
  std::optional<std::string> failed;
  for (auto _ : state) {
    watch.start();
    try {
      day.run(watch);
    } catch (const Failure& failure) {
      failed = failure.what();
    }
    watch.stop();
  }
  // The gaps of the steps that ran are printed also when a step did not end.
  std::map<std::string, std::vector<double>> byStep;
  for (const auto& gap : watch.longGaps()) byStep[gap.step].push_back(gap.ms);
  std::printf("gaps over %g ms by step:\n", kReportedGapMs);
  for (const auto& [step, gaps] : byStep) {
    std::printf("  %-22s %4zu, longest %.1f ms\n", step.c_str(), gaps.size(),
                *std::max_element(gaps.begin(), gaps.end()));
  }
  const double longest = watch.longestMs();
  const double p99 = watch.percentileMs(99);
  std::printf("longest gap %.1f ms (%s), 99th percentile %.1f ms over %zu turns\n", longest,
              watch.longestStep().c_str(), p99, watch.turns());
  state.SetLabel("longest gap in: " + watch.longestStep());
  state.counters["longest_gap_ms"] = longest;
  state.counters["p99_gap_ms"] = p99;
  state.counters["goal_ms"] = kLongestGoalMs;
  state.counters["goal_p99_ms"] = kP99GoalMs;
  state.counters["met"] = longest < kLongestGoalMs && p99 < kP99GoalMs ? 1 : 0;
  if (failed) {
    std::printf("the day stopped: %s\n", failed->c_str());
    state.SkipWithError(failed->c_str());
  }
}

BENCHMARK(uiStallsOfADay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return morvane::bench::runWidgetBenchmarks(argc, argv); }
