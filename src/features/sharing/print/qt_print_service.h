// The print service over QtPrintSupport: printers are the system's print queues
// (QPrinterInfo), direct jobs go to a queue by name, and the dialog is Qt's print dialog
// opened with open(). Lives on the UI thread; every job (a direct one given to runJob, one
// confirmed in the dialog) is built and printed by the offload given, so a long document
// never holds the UI thread.
#pragma once

#include <QWidget>

#include <exception>
#include <functional>

#include "features/sharing/print/print_service.h"

namespace morvane {

// Runs work off the UI thread, showing page busy meanwhile when it is still there, and then
// ended (with its failure, or null) on the UI thread.
using PrintOffload = std::function<void(QWidget* page, std::function<void()> work,
                                        std::function<void(std::exception_ptr)> ended)>;

class QtPrintService : public PrintService {
 public:
  // Without an offload a job runs on the calling thread.
  explicit QtPrintService(PrintOffload offload = {}) : offload_(std::move(offload)) {}

  std::vector<PrinterInfo> printers() const override;
  void printDocument(const PrinterInfo& printer, const PdfDocument& document,
                     const QString& jobName, const PageFormat& format, int copies) override;
  void runJob(QWidget* page, std::function<void()> work,
              std::function<void(std::exception_ptr)> ended) override;
  void printWithDialog(QWidget* parent, const QString& jobName, const PageFormat& format,
                       DocumentBuilder build, PrintDone done) override;

 private:
  PrintOffload offload_;
};

}  // namespace morvane
