// The document is built once per print, before any job is sent, so every copy carries
// the same bytes; the dialog builds it only when the user confirms.
#include "features/sharing/print/print_bill.h"

#include <QString>

#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/receipt/receipt_pdf.h"

namespace morvane {

// Turns a bill and this computer's settings into a request, the request into a document, and the
// document into bytes or a print job. The byte and document routes share billPdfRequest and
// billDocument, so a preview and a print of one bill get the same renderer for the same settings.
// printBill chooses between the dialog and the direct route and hands both the same ended
// callback.
BillPdfRequest billPdfRequest(std::string_view billKind, const PrintSettings& settings,
                              bool allCopies) {
  BillPdfRequest request;
  request.format = formatFor(billKind, settings.format);
  request.allCopies = allCopies;
  // On sheets upiQr stays empty, so two sheet requests compare equal whatever the switch says.
  if (isRoll(request.format)) request.upiQr = settings.upiQr;
  return request;
}

QByteArray billPdf(const BillFactsInput& bill, const BillPdfRequest& request) {
  return billDocument(bill, request).render();
}

PdfDocument billDocument(const BillFactsInput& bill, const BillPdfRequest& request) {
  if (isRoll(request.format)) {
    // A roll request that carries no switch counts as QR allowed.
    return ReceiptPdf::document(bill, request.format, request.allCopies, std::nullopt,
                                request.upiQr.value_or(true));
  }
  return InvoicePdf::document(bill, request.format, request.allCopies);
}

std::string PrintableBill::fileName() const { return InvoicePdf::fileName(facts); }

PrintableBill printableBillOf(const BillDetail& detail) {
  return PrintableBill{billFactsInputOf(detail)};
}

QByteArray billPdfFor(const PrintableBill& bill, const PrintSettings& settings, bool allCopies) {
  return billPdf(bill.facts, billPdfRequest(bill.kind(), settings, allCopies));
}

PdfDocument billDocumentFor(const PrintableBill& bill, const PrintSettings& settings,
                            bool allCopies) {
  return billDocument(bill.facts, billPdfRequest(bill.kind(), settings, allCopies));
}

void printBill(const PageContext& context, std::shared_ptr<PrintService> service,
               const PrintSettings& settings, const PrintableBill& bill,
               std::function<void()> done) {
  const auto finish = [done] {
    if (done) done();
  };
  // Captures by value, because the dialog or job may end after printBill has returned.
  const auto ended = [context, finish](std::exception_ptr error) {
    if (error) context.reportError(error);
    finish();
  };
  try {
    const PageFormat page = billPageFormat(formatFor(bill.kind(), settings.format));
    const QString jobName = QString::fromStdString(bill.fileName());
    // settings.copies is not read on the dialog route: with direct off, a value of 0 still opens
    // the dialog.
    if (!settings.direct || !settings.printerUrl) {
      DocumentBuilder build = [bill, settings] { return billDocumentFor(bill, settings, true); };
      service->printWithDialog(context.page, jobName, page, std::move(build),
                               [ended](bool, std::exception_ptr error) { ended(error); });
      return;
    }
    // Checked before the job starts; with 0 the loop below would send nothing and still end as a
    // success.
    if (settings.copies < 1) throw PrintError("fewer than one copy to print");
    const PrinterInfo printer{*settings.printerUrl,
                              settings.printerName.value_or(*settings.printerUrl)};
    // The service is shared with the job, so it outlives whoever asked for the print.
    auto job = [service, printer, bill, settings, jobName, page] {
      const PdfDocument document = billDocumentFor(bill, settings, true);
      // With copies at 3 this sends three jobs of one copy each; if the second throws, the first
      // has already gone and the third is never sent.
      for (std::int64_t copy = 0; copy < settings.copies; ++copy) {
        service->printDocument(printer, document, jobName, page, 1);
      }
    };
    service->runJob(context.page, std::move(job), ended);
  } catch (...) {
    ended(std::current_exception());
  }
}

}  // namespace morvane
