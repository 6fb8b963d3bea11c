// Printing a bill by the print settings, against a recording print service.
#include "features/sharing/print/print_bill.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/fake_print_service.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Runs printBill against a FakePrintService and checks what reached it: jobs sent straight to a
// printer, or a dialog waiting to be confirmed. The PageContext and the completion callback hold a
// shared Recorder, so errors and finished runs can be read back after the call. Assertions follow
// printBill directly, with no event loop, because the fake finishes its work within the call. The
// cases mostly start from direct() and bill(), then change the setting or bill kind under test.
struct Recorder {
  std::vector<std::string> errors;
  int done = 0;
};

// The kind goes into invoice.type, which decides the paper, and the fixed number makes the
// expected job name INV-0007.pdf.
PrintableBill bill(const std::string& kind) {
  BillFactsInput facts = bill_fixture::sale();
  facts.invoice.type = kind;
  facts.numberText = "INV-0007";
  return PrintableBill{facts};
}

// The lambda holds its own shared_ptr, so the recorder outlives any copy of the context. A null
// page stands for one that has gone.
PageContext contextOf(QWidget* page, const std::shared_ptr<Recorder>& recorder) {
  PageContext context;
  context.page = page;
  context.showError = [recorder](std::exception_ptr error) {
    // An exception_ptr can be read only by rethrowing it; a type not derived from std::exception
    // would escape this handler.
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      recorder->errors.push_back(e.what());
    }
  };
  return context;
}

// A PDF without its creation time, which changes with the second each copy is made in.
QByteArray withoutCreationDate(QByteArray pdf) {
  const QByteArray key = "/CreationDate";
  const qsizetype at = pdf.indexOf(key);
  if (at < 0) return pdf;
  const qsizetype end = pdf.indexOf(')', at);
  // Removes from the key through the closing parenthesis: with at = 100 and end = 130, 131 - 100 =
  // 31 bytes go. Without a parenthesis, everything from the key on is cut.
  return pdf.remove(at, (end < 0 ? pdf.size() : end + 1) - at);
}

// Sets both things direct printing depends on, the flag and a printer URL; the dialog test takes
// away one at a time.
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
  auto service = std::make_shared<FakePrintService>();
  printBill(contextOf(&page, recorder), service, direct(3), bill("sale"),
            [recorder] { ++recorder->done; });

  ASSERT_EQ(service->jobs.size(), 3u);
  for (const auto& job : service->jobs) {
    // No printer name is set, so the URL fills both fields.
    EXPECT_EQ(job.printer, (PrinterInfo{"Counter_TM", "Counter_TM"}));
    EXPECT_EQ(job.jobName, "INV-0007.pdf");
    // Three copies arrive as three jobs of one copy each, not as one job with a count of 3.
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.format, PageFormat::a4());
    EXPECT_EQ(withoutCreationDate(job.pdf), withoutCreationDate(service->jobs[0].pdf));
  }
  EXPECT_TRUE(service->dialogs.empty());
  EXPECT_TRUE(recorder->errors.empty());
  // Completion is reported once for the whole run, not once per copy.
  EXPECT_EQ(recorder->done, 1);
}

TEST(PrintBill, TheRollIsForSalesAndAQuotationPrintsOnA4) {
  struct Case {
    const char* kind;
    BillFormat paper;
    PageFormat page;
    BillPdfRequest request;
  };
  // The last request field is false for the rolls, following upiQr = false below, but nullopt for
  // A4 and A5 although the same setting applies.
  const Case cases[] = {
      {"sale", BillFormat::roll80, PageFormat::rollMm(72), {BillFormat::roll80, true, false}},
      {"sale", BillFormat::roll58, PageFormat::rollMm(48), {BillFormat::roll58, true, false}},
      {"quotation", BillFormat::roll80, PageFormat::a4(), {BillFormat::a4, true, std::nullopt}},
      {"credit_note", BillFormat::roll58, PageFormat::a4(), {BillFormat::a4, true, std::nullopt}},
      {"quotation", BillFormat::a5, PageFormat::a5(), {BillFormat::a5, true, std::nullopt}},
  };
  TemporaryFolder folder;
  for (const Case& c : cases) {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    auto service = std::make_shared<FakePrintService>();
    PrintSettings settings = direct(1);
    settings.format = c.paper;
    settings.upiQr = false;
    EXPECT_EQ(billPdfRequest(c.kind, settings, true), c.request) << c.kind;
    printBill(contextOf(&page, recorder), service, settings, bill(c.kind));
    ASSERT_EQ(service->jobs.size(), 1u) << c.kind;
    EXPECT_EQ(service->jobs[0].format, c.page) << c.kind;
    // The renderer follows the paper: a roll receipt as wide as the roll, or the page.
    const auto sizes = testing_tools::pageSizes(
        testing_tools::writeFile(folder.path() / "job.pdf", service->jobs[0].pdf));
    ASSERT_FALSE(sizes.empty()) << c.kind;
    // For example, a 72 mm roll is 72 * 72 / 25.4 = 204.09 pt wide, and the PDF's first page must
    // match within 1 pt.
    EXPECT_NEAR(sizes[0].width, c.page.widthPt, 1) << c.kind;
  }
}

TEST(PrintBill, WithoutDirectPrintingOrARememberedPrinterTheDialogOpens) {
  PrintSettings directWithoutPrinter;
  directWithoutPrinter.direct = true;
  PrintSettings notDirect = direct(3);
  notDirect.direct = false;
  // The first settings have the flag but no printer, the second a printer but no flag; either gap
  // leads to the dialog.
  for (const PrintSettings& settings : {directWithoutPrinter, notDirect}) {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    auto service = std::make_shared<FakePrintService>();
    printBill(contextOf(&page, recorder), service, settings, bill("sale"),
              [recorder] { ++recorder->done; });
    EXPECT_TRUE(service->jobs.empty());
    ASSERT_EQ(service->dialogs.size(), 1u);
    EXPECT_EQ(service->dialogs[0].parent, &page);
    EXPECT_EQ(service->dialogs[0].jobName, "INV-0007.pdf");
    // An open dialog does not count as printed: done stays 0 until confirmDialog() obtains the
    // PDF.
    EXPECT_EQ(recorder->done, 0);

    EXPECT_TRUE(service->confirmDialog().startsWith("%PDF-"));
    EXPECT_EQ(recorder->done, 1);
  }
}

TEST(PrintBill, FailuresStopTheRemainingCopiesAndAreShownWhileThePageIsThere) {
  {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    auto service = std::make_shared<FakePrintService>();
    // Job 1 is recorded, job 2 throws and job 3 is not attempted, which leaves one job and one
    // error.
    service->failOnJob = 2;
    printBill(contextOf(&page, recorder), service, direct(3), bill("sale"));
    EXPECT_EQ(service->jobs.size(), 1u);
    ASSERT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(recorder->errors[0], "printer is out of paper");
  }
  {
    QWidget page;
    auto recorder = std::make_shared<Recorder>();
    auto service = std::make_shared<FakePrintService>();
    // Zero copies must raise an error rather than pass silently as a run with nothing to print.
    printBill(contextOf(&page, recorder), service, direct(0), bill("sale"));
    EXPECT_TRUE(service->jobs.empty());
    EXPECT_EQ(recorder->errors.size(), 1u) << "copies below 1 are reported";
  }
  {
    auto recorder = std::make_shared<Recorder>();
    auto service = std::make_shared<FakePrintService>();
    service->failOnJob = 1;
    PageContext gone = contextOf(nullptr, recorder);
    // The first job fails here too, but with a null page the error is dropped instead of reaching
    // showError.
    printBill(gone, service, direct(2), bill("sale"));
    EXPECT_TRUE(service->jobs.empty());
    EXPECT_TRUE(recorder->errors.empty()) << "nothing is shown on a page that went away";
  }
}

}  // namespace
}  // namespace morvane
