// A print service that records what it is asked to print instead of printing: every
// direct job with its printer, the document's PDF bytes, name, page and copies, and every
// dialog request, whose builder it calls when the test confirms the dialog. Jobs run at
// once on the calling thread. failOnJob makes the n-th direct job (counting from 1) throw
// PrintError.
#pragma once

#include <optional>
#include <vector>

#include "features/sharing/print/print_service.h"

namespace morvane {

class FakePrintService : public PrintService {
 public:
  struct Job {
    PrinterInfo printer;
    QByteArray pdf;
    QString jobName;
    PageFormat format;
    int copies = 0;
  };
  struct DialogRequest {
    QWidget* parent = nullptr;
    QString jobName;
    PageFormat format;
    DocumentBuilder build;
    PrintDone done;
  };

  std::vector<PrinterInfo> queues;
  std::vector<Job> jobs;
  std::vector<DialogRequest> dialogs;
  std::optional<int> failOnJob;

  std::vector<PrinterInfo> printers() const override { return queues; }

  void printDocument(const PrinterInfo& printer, const PdfDocument& document,
                     const QString& jobName, const PageFormat& format, int copies) override {
    if (failOnJob && static_cast<int>(jobs.size()) + 1 == *failOnJob) {
      throw PrintError("printer is out of paper");
    }
    jobs.push_back({printer, document.render(), jobName, format, copies});
  }

  void runJob(QWidget*, std::function<void()> work,
              std::function<void(std::exception_ptr)> ended) override {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    ended(error);
  }

  void printWithDialog(QWidget* parent, const QString& jobName, const PageFormat& format,
                       DocumentBuilder build, PrintDone done) override {
    dialogs.push_back({parent, jobName, format, std::move(build), std::move(done)});
  }

  // Confirms the last dialog: builds the document as the Qt dialog would and ends it.
  QByteArray confirmDialog() {
    DialogRequest& request = dialogs.back();
    std::exception_ptr error;
    QByteArray pdf;
    try {
      pdf = request.build().render();
    } catch (...) {
      error = std::current_exception();
    }
    request.done(!error, error);
    return pdf;
  }
  // Cancels the last dialog, as the person closing it would.
  void cancelDialog() { dialogs.back().done(false, nullptr); }
};

}  // namespace morvane
