// A saved bill sent straight to the remembered printer through the program's own print
// offload: the bill is built and its pages painted on the background runner while the page
// goes on turning. The queue here paints what it is sent onto a PDF-writing printer, as a
// print queue's printer would be painted.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QWidget>

#include <filesystem>
#include <mutex>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/sharing/saved_bill_printing.h"
#include "app/sharing/sharing_providers.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/pdf_printing.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {
namespace {

using namespace testing_tools;

class PaintingQueue : public QtPrintService {
 public:
  PaintingQueue(PrintOffload offload, std::filesystem::path folder)
      : QtPrintService(std::move(offload)), folder_(std::move(folder)) {}

  void printDocument(const PrinterInfo&, const PdfDocument& document, const QString&,
                     const PageFormat& format, int copies) override {
    std::filesystem::path file;
    {
      const std::lock_guard lock(mutex_);
      file = folder_ / ("job-" + std::to_string(++jobs_) + ".pdf");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    paintOnPrinter(printer, document, format, copies);
  }

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  int jobs_ = 0;
};

class DirectPrint : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  BusinessEnv env{
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWith(printServiceProvider,
                    Provider<std::shared_ptr<PrintService>>(
                        "printServiceProvider",
                        [out = folder.path()](Ref& ref) -> std::shared_ptr<PrintService> {
                          return std::make_shared<PaintingQueue>(
                              backgroundPrintOffload(ref.read(backgroundRunnerProvider)), out);
                        }))}};
  ProviderContainer& c = env.container();
  QWidget page;

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
  }
};

TEST_F(DirectPrint, ABillSentToThePrinterIsBuiltAndPaintedWhileThePageKeepsTurning) {
  std::vector<BillLine> lines;
  for (int i = 1; i <= 150; ++i) {
    BillLine line = soap();
    line.name = "Soap " + std::to_string(i);
    lines.push_back(line);
  }
  const std::string billId = c.read(repositoryProvider)->createBill(lines);
  PrintSettings settings;
  settings.direct = true;
  settings.printerUrl = "Counter_TM";
  settings.copies = 2;
  c.notifier(printSettingsProvider).save(settings);
  page.show();
  settleUntilQuiet();

  std::vector<std::string> errors;
  PageContext context;
  context.page = &page;
  context.showError = [&](std::exception_ptr) { errors.push_back("failed"); };
  bool done = false;
  const UiThreadGaps gaps;
  printSavedBill(c, context, billId, [&] { done = true; });
  ASSERT_TRUE(env.waitFor([&] { return done; }, 60000));
  EXPECT_TRUE(gaps.keptTurning(150));
  EXPECT_TRUE(errors.empty());

  for (const char* job : {"job-1.pdf", "job-2.pdf"}) {
    const auto file = folder.path() / job;
    ASSERT_TRUE(std::filesystem::exists(file)) << job;
    EXPECT_GE(pageSizes(file).size(), 2u) << "150 lines take more than a page";
    EXPECT_NE(pdfText(file, 1).find("Soap 1"), std::string::npos) << "painted as text";
  }
}

}  // namespace
}  // namespace morvane::business_test
