// The print service over QtPrintSupport: printers are the system's print queues
// (QPrinterInfo), direct jobs go to a queue by name, and the dialog is Qt's print dialog
// opened with open(). Lives on the UI thread.
#pragma once

#include "features/sharing/print/print_service.h"

namespace morvane {

class QtPrintService : public PrintService {
 public:
  std::vector<PrinterInfo> printers() const override;
  void printPdf(const PrinterInfo& printer, const QByteArray& pdf, const QString& jobName,
                const PageFormat& format, int copies) override;
  void printWithDialog(QWidget* parent, const QString& jobName, const PageFormat& format,
                       PdfBuilder build, PrintDone done) override;
};

}  // namespace morvane
