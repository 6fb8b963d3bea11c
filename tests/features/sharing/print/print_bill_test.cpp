// Printing a bill by the print settings, against a recording print service.
#include "features/sharing/print/print_bill.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "features/sharing/print/fake_print_service.h"

namespace morvane {
namespace {

struct Recorder {
  std::vector<BillPdfRequest> requests;
  std::vector<std::string> errors;
  int done = 0;
};

PrintableBill bill(const std::string& kind, const std::shared_ptr<Recorder>& recorder) {
  return PrintableBill{kind, "INV-0007", [recorder](const BillPdfRequest& request) {
                         recorder->requests.push_back(request);
                         return QByteArray("%PDF-") + QByteArray::number(recorder->requests.size());
                       }};
}

PageContext contextOf(QWidget* page, const std::shared_ptr<Recorder>& recorder) {
  PageContext context;
  context.page = page;
  context.showError = [recorder](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      recorder->errors.push_back(e.what());
    }
  };
  return context;
}

PrintSettings direct(std::int64_t copies) {
  PrintSettings settings;
  settings.direct = true;
  settings.printerUrl = "Counter_TM";
  settings.copies = copies;
  return settings;
}

TEST(PrintBill, DirectPrintingSendsOneJobPerCopyWithEveryCopyLabel) {
  QWidget page;
  auto recorder = std::make_shared<Recorder>();
  FakePrintService service;
  printBill(contextOf(&page, recorder), service, direct(3), bill("sale", recorder),
            [recorder] { ++recorder->done; });

  ASSERT_EQ(service.jobs.size(), 3u);
  for (const auto& job : service.jobs) {
    EXPECT_EQ(job.printer, (PrinterInfo{"Counter_TM", "Counter_TM"}));
    EXPECT_EQ(job.jobName, "INV-0007.pdf");
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.format, PageFormat::a4());
    EXPECT_EQ(job.pdf, service.jobs[0].pdf);
  }
  ASSERT_EQ(recorder->requests.size(), 1u);
  EXPECT_TRUE(recorder->requests[0].allCopies);
  EXPECT_TRUE(service.dialogs.empty());
  EXPECT_TRUE(recorder->errors.empty());
  EXPECT_EQ(recorder->done, 1);
}

TEST(PrintBill, TheRollIsForSalesAndAQuotationPrintsOnA4) {
  struct Case {
    const char* kind;
    BillFormat paper;
    PageFormat page;
    BillPdfRequest request;
  };
  const Case cases[] = {
      {"sale", BillFormat::roll80, PageFormat::rollMm(72), {BillFormat::roll80, true, false}},
      {"sale", BillFormat::roll58, PageFormat::rollMm(48), {BillFormat::roll58, true, false}},
      {"quotation", BillFormat::roll80, PageFormat::a4(), {BillFormat::a4, true, std::nullopt}},
      {"credit_note", BillFormat::roll58, PageFormat::a4(), {BillFormat::a4, true, std::nullopt}},
      {"quotation", BillFormat::a5, PageFormat::a5(), {BillFormat::a5, true, std::nullopt}},
  };
  for (const Case& c : cases) {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    FakePrintService service;
    PrintSettings settings = direct(1);
    settings.format = c.paper;
    settings.upiQr = false;
    printBill(contextOf(&page, recorder), service, settings, bill(c.kind, recorder));
    ASSERT_EQ(service.jobs.size(), 1u) << c.kind;
    EXPECT_EQ(service.jobs[0].format, c.page) << c.kind;
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0], c.request) << c.kind;
  }
}

TEST(PrintBill, WithoutDirectPrintingOrARememberedPrinterTheDialogOpens) {
  PrintSettings directWithoutPrinter;
  directWithoutPrinter.direct = true;
  PrintSettings notDirect = direct(3);
  notDirect.direct = false;
  for (const PrintSettings& settings : {directWithoutPrinter, notDirect}) {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    FakePrintService service;
    printBill(contextOf(&page, recorder), service, settings, bill("sale", recorder),
              [recorder] { ++recorder->done; });
    EXPECT_TRUE(service.jobs.empty());
    ASSERT_EQ(service.dialogs.size(), 1u);
    EXPECT_EQ(service.dialogs[0].parent, &page);
    EXPECT_EQ(service.dialogs[0].jobName, "INV-0007.pdf");
    EXPECT_TRUE(recorder->requests.empty()) << "the document is built only when confirmed";
    EXPECT_EQ(recorder->done, 0);

    service.confirmDialog();
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_TRUE(recorder->requests[0].allCopies);
    EXPECT_EQ(recorder->done, 1);
  }
}

TEST(PrintBill, FailuresStopTheRemainingCopiesAndAreShownWhileThePageIsThere) {
  {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    FakePrintService service;
    service.failOnJob = 2;
    printBill(contextOf(&page, recorder), service, direct(3), bill("sale", recorder));
    EXPECT_EQ(service.jobs.size(), 1u);
    ASSERT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(recorder->errors[0], "printer is out of paper");
  }
  {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    FakePrintService service;
    printBill(contextOf(&page, recorder), service, direct(0), bill("sale", recorder));
    EXPECT_TRUE(service.jobs.empty());
    EXPECT_EQ(recorder->errors.size(), 1u) << "copies below 1 are reported";
  }
  {
    auto recorder = std::make_shared<Recorder>();
    FakePrintService service;
    PrintableBill broken{"sale", "INV-0008",
                         [](const BillPdfRequest&) -> QByteArray { throw PrintError("no font"); }};
    PageContext gone = contextOf(nullptr, recorder);
    printBill(gone, service, direct(2), broken);
    EXPECT_TRUE(service.jobs.empty());
    EXPECT_TRUE(recorder->errors.empty()) << "nothing is shown on a page that went away";
  }
}

}  // namespace
}  // namespace morvane
