// A sales register download of many pages over the business's own bills: it shows how far
// it has got, a cancel stops it with no file saved, the next download after a cancel gives
// its file, and the UI thread keeps turning meanwhile.
#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "app/business/business_test_env.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/business_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/queries/query_fixture.h"
#include "features/reports/excel_options.h"
#include "features/reports/report_screen.h"
#include "features/reports/reports_page_fixture.h"
#include "features/reports/sales_workbook.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/thread_gate.h"

namespace morvane::business_test {
namespace {

using Gate = ThreadGate;

constexpr int kBills = 120;
constexpr std::size_t kPageBills = 10;

class RegisterDownloadProgressTest : public ReportsPageTest {
 protected:
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();

  void SetUp() override {
    ASSERT_TRUE(env.ready());
    addBills(kBills, [](int n) {
      const std::string day = std::to_string(n % 28 + 1);
      return "2025-04-" + (day.size() == 1 ? "0" + day : day);
    });
  }
  void TearDown() override { gate->release(); }

  // The sales register in pages of ten bills; with `held`, the read of the third page of
  // its first sheet waits for the gate.
  ReportScreen* open(bool held) {
    ReportDef def = *reportDef("sales");
    def.excel = salesExcel(kPageBills);
    if (held)
      def.excel->stream = [inner = def.excel->stream, gate = gate](
                              const ReportQueries& q, const ReportParams& p,
                              const std::vector<std::string>& keys, const std::string& shop) {
        std::vector<XlsxSheetStream> sheets = inner(q, p, keys, shop);
        sheets[0].page = [page = sheets[0].page, gate](std::size_t i) {
          if (i == 2) gate->wait();
          return page(i);
        };
        return sheets;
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

  // Asks for the PDF with every column and sheet chosen.
  bool startPdf(ReportScreen* screen) {
    screen->findChild<QToolButton*>("share-pdf")->click();
    ExcelOptionsDialog* options = nullptr;
    if (!env.waitFor([&] {
          options = page.findChild<ExcelOptionsDialog*>("excel-options");
          return options != nullptr && options->isVisible();
        }))
      return false;
    options->findChild<QPushButton*>("excel-make")->click();
    return true;
  }
};

TEST_F(RegisterDownloadProgressTest, ACancelledDownloadSavesNothingAndTheNextOneGivesItsFile) {
  std::unique_ptr<ReportScreen> screen(open(true));
  ASSERT_TRUE(startPdf(screen.get()));
  // Two pages read of the register's twelve and its products sheet's twelve, each read
  // three times for the PDF.
  const int shown = 2 * 100 / (2 * (kBills / static_cast<int>(kPageBills)) * 3);
  QProgressBar* bar = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    bar = page.findChild<QProgressBar*>("download-progress");
    return bar != nullptr && bar->isVisible() && bar->value() == shown;
  })) << (bar ? bar->value() : -1);
  ASSERT_TRUE(env.waitFor([&] {
    return page.findChild<QLabel*>("download-working")->text().toStdString() ==
           lookupAppLocalizations("hi").makingFile(shown);
  }));
  auto* cancel = page.findChild<QPushButton*>("download-cancel");
  EXPECT_EQ(cancel->text().toStdString(), lookupAppLocalizations("hi").cancel());
  cancel->click();
  gate->release();
  ASSERT_TRUE(
      env.waitFor([&] { return page.findChild<QWidget*>("download-progress") == nullptr; }));
  env.settle(300);
  EXPECT_EQ(page.findChild<QDialog*>("save-or-share"), nullptr);
  EXPECT_TRUE(files.shared.empty());
  EXPECT_TRUE(files.dialogCalls.empty());
  EXPECT_TRUE(files.errors.empty());

  // Again, to the end, while the UI thread keeps turning.
  settleUntilQuiet();
  UiThreadGaps gaps;
  ASSERT_TRUE(startPdf(screen.get()));
  EXPECT_TRUE(env.waitFor([&] { return page.findChild<QProgressBar*>("download-progress"); }));
  QDialog* question = nullptr;
  ASSERT_TRUE(env.waitFor(
      [&] {
        question = page.findChild<QDialog*>("save-or-share");
        return question != nullptr && question->isVisible();
      },
      60000));
  EXPECT_TRUE(gaps.keptTurning(100));
  EXPECT_EQ(page.findChild<QWidget*>("download-progress"), nullptr);
  question->findChild<QCommandLinkButton*>("choose-share")->click();
  ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
  EXPECT_EQ(files.shared[0].name, "sales-2025-04-01-to-2025-04-30.pdf");
  EXPECT_TRUE(files.shared[0].bytes.startsWith("%PDF"));
}

}  // namespace
}  // namespace morvane::business_test
