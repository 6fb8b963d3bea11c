// A long report document's download (a report without a workbook, as CSV or PDF): it shows
// how far it has got from the start, a cancel during the run of the report or during the
// writing saves nothing and asks nothing, closing the page meanwhile saves and logs nothing,
// the next download after a cancel gives its file, and the UI thread keeps turning meanwhile.
#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <atomic>

#include "app/business/business_test_env.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/reports/report_screen.h"
#include "features/reports/reports_page_fixture.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/thread_gate.h"

namespace morvane::business_test {
namespace {

using Gate = ThreadGate;

class DocumentDownloadProgressTest : public ReportsPageTest {
 protected:
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  // Whether the download's run waits at the gate.
  std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>(false);

  void TearDown() override { gate->release(); }

  // The day book of `lines` rows; the page's own run is short and never held.
  ReportScreen* open(int lines) {
    ReportDef def = *reportDef("daybook");
    def.excel.reset();
    def.build = [lines, gate = gate, held = held](const ReportQueries&, const ReportParams& p,
                                                  const AppLocalizations&) {
      if (p.exportRun && held->load()) gate->wait();
      ReportSection rows{"Entries", {"Bill", "Party", "Amount"}};
      for (int i = 0; i < (p.exportRun ? lines : 3); ++i)
        rows.rows.push_back({TextCell{"A-" + std::to_string(i)},
                             TextCell{"Party " + std::to_string(i)}, MoneyCell{100 * i}});
      return ReportDoc("Day book", "p", {{"Total", MoneyCell{150}}}, {rows}, {});
    };
    ReportScreenInputs inputs;
    inputs.reportKey = def.key;
    auto* screen = new ReportScreen(c, std::move(def), inputs, nullptr, &page);
    screen->model().setRange({"2025-04-01", "2025-04-30"});
    page.show();
    screen->show();
    env.settle(300);  // the page shows its own run first
    return screen;
  }

  QProgressBar* shownBar() {
    auto* bar = page.findChild<QProgressBar*>("download-progress");
    return bar != nullptr && bar->isVisible() ? bar : nullptr;
  }

  void expectNothingSaved() {
    EXPECT_EQ(page.findChild<QDialog*>("save-or-share"), nullptr);
    EXPECT_TRUE(files.shared.empty());
    EXPECT_TRUE(files.dialogCalls.empty());
    EXPECT_TRUE(files.errors.empty());
  }
};

TEST_F(DocumentDownloadProgressTest, ACancelSavesNothingAndTheNextDownloadGivesItsFile) {
  struct Case {
    const char* button;
    const char* name;
    int lines;  // enough for the writing to take more than a moment
  } cases[] = {{"share-pdf", "daybook-2025-04-01-to-2025-04-30.pdf", 6000},
               {"share-csv", "daybook-2025-04-01-to-2025-04-30.csv", 150000}};
  const AppLocalizations hindi = lookupAppLocalizations("hi");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    gate = std::make_shared<Gate>();
    files.shared.clear();
    std::unique_ptr<ReportScreen> screen(open(k.lines));
    // Cancelled while the report runs: the band is there from the start at 0%.
    held->store(true);
    screen->findChild<QToolButton*>(k.button)->click();
    ASSERT_TRUE(env.waitFor([&] { return gate->reached.load() && shownBar() != nullptr; }));
    EXPECT_EQ(shownBar()->value(), 0);
    EXPECT_EQ(page.findChild<QLabel*>("download-working")->text().toStdString(),
              hindi.makingFile(0));
    auto* cancel = page.findChild<QPushButton*>("download-cancel");
    EXPECT_EQ(cancel->text().toStdString(), hindi.cancel());
    cancel->click();
    gate->release();
    ASSERT_TRUE(
        env.waitFor([&] { return page.findChild<QWidget*>("download-progress") == nullptr; }));
    env.settle(300);
    expectNothingSaved();

    // Cancelled while the file is written, once the bar has moved.
    held->store(false);
    screen->findChild<QToolButton*>(k.button)->click();
    ASSERT_TRUE(env.waitFor([&] { return shownBar() != nullptr && shownBar()->value() > 0; }));
    page.findChild<QPushButton*>("download-cancel")->click();
    ASSERT_TRUE(
        env.waitFor([&] { return page.findChild<QWidget*>("download-progress") == nullptr; }));
    env.settle(300);
    expectNothingSaved();

    // Again, to the end, while the UI thread keeps turning and the bar moves on.
    settleUntilQuiet();
    UiThreadGaps gaps;
    screen->findChild<QToolButton*>(k.button)->click();
    int shown = 0;
    QDialog* question = nullptr;
    ASSERT_TRUE(env.waitFor(
        [&] {
          if (QProgressBar* bar = shownBar()) shown = std::max(shown, bar->value());
          question = page.findChild<QDialog*>("save-or-share");
          return question != nullptr && question->isVisible();
        },
        60000));
    EXPECT_TRUE(gaps.keptTurning(100));
    EXPECT_GT(shown, 0);
    EXPECT_EQ(page.findChild<QWidget*>("download-progress"), nullptr);
    question->findChild<QCommandLinkButton*>("choose-share")->click();
    ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
    EXPECT_EQ(files.shared[0].name, k.name);
    EXPECT_TRUE(files.shared[0].bytes.size() > 1000);
  }
}

TEST_F(DocumentDownloadProgressTest, ClosingThePageDuringADownloadSavesAndLogsNothing) {
  std::atomic<int> logged{0};
  c.read(backgroundRunnerProvider)->errorSink().setHandler([&](std::exception_ptr) { ++logged; });
  std::unique_ptr<ReportScreen> screen(open(6000));
  screen->findChild<QToolButton*>("share-pdf")->click();
  ASSERT_TRUE(env.waitFor([&] { return shownBar() != nullptr && shownBar()->value() > 0; }));
  const QPointer<QProgressBar> bar = shownBar();
  screen.reset();
  EXPECT_TRUE(bar.isNull());
  env.settle(500);
  expectNothingSaved();
  EXPECT_EQ(logged.load(), 0);
  c.read(backgroundRunnerProvider)->errorSink().setHandler({});
}

}  // namespace
}  // namespace morvane::business_test
