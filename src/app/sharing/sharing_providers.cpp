// The services read the preferences store through its provider, so a test's in-memory
// store serves them as it serves everything else.
#include "app/sharing/sharing_providers.h"

#include "app/background/background_runner.h"
#include "app/background/preference_writes_provider.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/ui/views/busy_mark.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace morvane {

// Gives the print service a way to run work in the background with a busy mark on the page. The
// runner is held weakly, so a print service kept longer does not keep the runner alive.
PrintOffload backgroundPrintOffload(std::weak_ptr<BackgroundRunner> runner) {
  return [runner = std::move(runner)](QWidget* page, std::function<void()> work,
                                      std::function<void(std::exception_ptr)> ended) {
    const auto live = runner.lock();
    // The work is not run here, but ended is still called, at once and on the caller's thread, so
    // a waiting caller is told.
    if (!live) return ended(std::make_exception_ptr(PrintError("the program is ending")));
    // The capture is initialised while the call is being prepared, so the busy mark is up before
    // the work is handed over.
    live->runInBackground(std::move(work),
                          [ended, busy = showBusy(page)](BackgroundResult<void>& outcome) {
                            // The mark goes before ended is called, so whatever ended shows does
                            // not appear under it. Deleting a null pointer does nothing.
                            delete busy.data();
                            // Stays null when the work succeeded; ended tells success from failure
                            // by that.
                            std::exception_ptr error;
                            try {
                              outcome.value();
                            } catch (...) {
                              error = std::current_exception();
                            }
                            ended(error);
                          });
  };
}

const Provider<std::shared_ptr<PrintService>> printServiceProvider(
    "printServiceProvider", [](Ref& ref) -> std::shared_ptr<PrintService> {
      return std::make_shared<QtPrintService>(
          backgroundPrintOffload(ref.read(backgroundRunnerProvider)));
    });

const AsyncNotifierProvider<PrintSettingsNotifier> printSettingsProvider("printSettingsProvider");

// Delivers the settings within build, without a loading phase. printSettingsOf relies on this when
// it calls value() directly. Watching the store reads the settings again if the store is replaced.
void PrintSettingsNotifier::build(Ref& ref, AsyncSink<PrintSettings> result) {
  store_ = ref.watch(preferencesStoreProvider);
  result.data(readPrintSettings(*store_));
}

// Publishes first and writes afterwards, so screens show the new settings without waiting for the
// store. The write has its own copies of the store pointer and the settings and does not depend on
// the notifier. build must have run, since it sets store_.
void PrintSettingsNotifier::save(const PrintSettings& settings) {
  setData(settings);
  ref().read(preferenceWritesProvider)->run([store = store_, settings] {
    writePrintSettings(*store, settings);
  });
}

// Only the locale is selected, so a language change rebuilds the services with new texts. English
// is used while no session is loaded.
const Provider<FileServices> fileServicesProvider("fileServicesProvider", [](Ref& ref) {
  const std::string language = ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    return session ? session->locale : std::string("en");
  });
  return defaultFileServices(ref.watch(preferencesStoreProvider), lookupAppLocalizations(language));
});

// Hands out the function itself; a view is built when a caller invokes it.
const Provider<PdfViewBuilder> pdfViewProvider("pdfViewProvider",
                                               [](Ref&) -> PdfViewBuilder { return billPdfView; });

}  // namespace morvane
