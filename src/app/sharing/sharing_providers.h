// The printing, preview and file services of the run under provider names: the print
// service, this computer's print settings, the file services (save dialog, sharing,
// opening a folder) and the builder of PDF previews. Made on first use and kept for the
// run; tests override the services with fakes (FakePrintService, recording file services).
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "core/platform/preferences_store.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/print/print_service.h"
#include "features/sharing/print/print_settings.h"
#include "features/sharing/print/qt_print_service.h"
#include "features/sharing/share/file_services.h"

namespace morvane {

class BackgroundRunner;

// Qt's print service unless overridden, its jobs run by backgroundPrintOffload.
extern const Provider<std::shared_ptr<PrintService>> printServiceProvider;

// Runs print jobs on the runner while it lives, the page marked busy meanwhile.
PrintOffload backgroundPrintOffload(std::weak_ptr<BackgroundRunner> runner);

// This computer's print settings from the device preferences.
class PrintSettingsNotifier : public AsyncNotifier<PrintSettings> {
 public:
  void build(Ref& ref, AsyncSink<PrintSettings> result) override;
  // Publishes the settings, then writes the six preferences off the UI thread through the
  // one queue of preference writes, so two quick saves land in the order made; a failed
  // write goes to the error sink.
  void save(const PrintSettings& settings);

 private:
  std::shared_ptr<PreferencesStore> store_;
};

extern const AsyncNotifierProvider<PrintSettingsNotifier> printSettingsProvider;

// The platform's file services over the device preferences, their messages in the
// session's language.
extern const Provider<FileServices> fileServicesProvider;

// How previews show a PDF: QtPdf's view unless overridden.
extern const Provider<PdfViewBuilder> pdfViewProvider;

}  // namespace morvane
