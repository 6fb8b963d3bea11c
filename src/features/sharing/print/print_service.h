// The platform's print service as the bill printing uses it: the printers it knows, its
// print dialog (which builds the document when the user confirms), direct printing of a
// document to a known printer, and the place its jobs run. The Qt implementation prints
// through QtPrintSupport off the UI thread; tests put a recording fake in its place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/errors/morvane_error.h"
#include "features/sharing/pdf/page_format.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

// A print job that could not be started: no such printer, the printer cannot be opened,
// painting cannot begin, an unreadable document or fewer than one copy.
class PrintError : public MorvaneError {
 public:
  explicit PrintError(const std::string& message) : MorvaneError("print_failed", message) {}
};

struct PrinterInfo {
  std::string url;   // the print queue's name
  std::string name;  // its display name; the url when the queue has none
  bool operator==(const PrinterInfo&) const = default;
};

// Makes a document's PDF bytes (a preview, a share) or the document itself (a print job).
using PdfBuilder = std::function<QByteArray()>;
using DocumentBuilder = std::function<PdfDocument()>;
// Called once when a dialog job ends: printed is true when the job went to the printer,
// false when the dialog was cancelled or the job failed (error then set).
using PrintDone = std::function<void(bool printed, std::exception_ptr error)>;

class PrintService {
 public:
  virtual ~PrintService() = default;

  virtual std::vector<PrinterInfo> printers() const = 0;

  // Sends the document to the printer as one job of that many copies; each page becomes
  // one printer page of the format's width (and, for a roll, of the page's own height).
  // Throws PrintError when the job cannot be started. May take long: call it from work
  // given to runJob.
  virtual void printDocument(const PrinterInfo& printer, const PdfDocument& document,
                             const QString& jobName, const PageFormat& format, int copies) = 0;

  // Runs the work of a print job where this service prints (off the UI thread, with page
  // marked busy meanwhile), then ended with its failure or null on the calling thread.
  virtual void runJob(QWidget* page, std::function<void()> work,
                      std::function<void(std::exception_ptr)> ended) = 0;

  // Opens the print dialog over parent with the job name and page format; the user picks
  // printer, copies and paper. When confirmed the document is built and printed there.
  // Returns at once; done reports the end (a cancelled dialog is no failure).
  virtual void printWithDialog(QWidget* parent, const QString& jobName, const PageFormat& format,
                               DocumentBuilder build, PrintDone done) = 0;
};

}  // namespace morvane
