// A queue that has gone away is refused here (Qt would otherwise print to a default
// printer or nowhere without a word); every other outcome is the print system's. While a
// print dialog is open over a page, a second ask opens none and ends unprinted.
#include "features/sharing/print/qt_print_service.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>
#include <utility>

#include "features/sharing/print/pdf_printing.h"

namespace morvane {

namespace {

void presetPage(QPrinter& printer, const PageFormat& format) {
  // The dialog starts on the bill's paper; a roll starts as a square of its width, the
  // job itself then takes each page's own height.
  const double height = format.heightPt.value_or(format.widthPt);
  printer.setPageLayout(QPageLayout(
      QPageSize(QSizeF(format.widthPt, height), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

void runOn(const PrintOffload& offload, QWidget* page, std::function<void()> work,
           std::function<void(std::exception_ptr)> ended) {
  if (offload) return offload(page, std::move(work), std::move(ended));
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  ended(error);
}

bool printDialogOpenOver(const QWidget* parent) {
  if (parent == nullptr) return false;
  const auto open = parent->findChildren<QPrintDialog*>(Qt::FindDirectChildrenOnly);
  return std::any_of(open.begin(), open.end(),
                     [](const QPrintDialog* dialog) { return dialog->isVisible(); });
}

}  // namespace

std::vector<PrinterInfo> QtPrintService::printers() const {
  std::vector<PrinterInfo> list;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    const std::string url = info.printerName().toStdString();
    const QString description = info.description();
    list.push_back({url, description.isEmpty() ? url : description.toStdString()});
  }
  return list;
}

void QtPrintService::printDocument(const PrinterInfo& printer, const PdfDocument& document,
                                   const QString& jobName, const PageFormat& format, int copies) {
  if (copies < 1) throw PrintError("fewer than one copy");
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.url));
  if (info.isNull()) throw PrintError("no printer named " + printer.url);
  QPrinter qprinter(info, QPrinter::HighResolution);
  if (!qprinter.isValid()) throw PrintError("printer " + printer.url + " cannot be opened");
  qprinter.setDocName(jobName);
  paintOnPrinter(qprinter, document, format, copies);
}

void QtPrintService::runJob(QWidget* page, std::function<void()> work,
                            std::function<void(std::exception_ptr)> ended) {
  runOn(offload_, page, std::move(work), std::move(ended));
}

void QtPrintService::printWithDialog(QWidget* parent, const QString& jobName,
                                     const PageFormat& format, DocumentBuilder build,
                                     PrintDone done) {
  // The second tap of a double click, whose document was made while the first one's was,
  // leaves the print dialog already open over the page the only one.
  if (printDialogOpenOver(parent)) {
    if (done) done(false, nullptr);
    return;
  }
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(jobName);
  presetPage(*printer, format);
  auto* dialog = new QPrintDialog(printer.get(), parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog's parent is kept weakly: the job goes on when the page has gone meanwhile.
  // The offload is copied, so the job does not need this service to outlive the dialog.
  const QPointer<QWidget> page = parent;
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [offload = offload_, page, printer, format, build = std::move(build),
                    done = std::move(done)](int result) {
                     if (result != QDialog::Accepted) {
                       if (done) done(false, nullptr);
                       return;
                     }
                     // The printer is shared with the work, so it outlives the dialog that
                     // chose it.
                     auto job = [printer, format, build] {
                       sendToPrinter(*printer, build(), format, printer->copyCount(),
                                     PaperChoice::keep);
                     };
                     runOn(offload, page, std::move(job), [done](std::exception_ptr error) {
                       if (done) done(error == nullptr, error);
                     });
                   });
  dialog->open();
}

}  // namespace morvane
