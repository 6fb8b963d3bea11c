// The services read the preferences store through its provider, so a test's in-memory
// store serves them as it serves everything else.
#include "app/sharing/sharing_providers.h"

#include "app/session/session_provider.h"
#include "app/state/platform_providers.h"
#include "features/sharing/print/qt_print_service.h"

namespace morvane {

const Provider<std::shared_ptr<PrintService>> printServiceProvider(
    "printServiceProvider",
    [](Ref&) -> std::shared_ptr<PrintService> { return std::make_shared<QtPrintService>(); });

const AsyncNotifierProvider<PrintSettingsNotifier> printSettingsProvider("printSettingsProvider");

void PrintSettingsNotifier::build(Ref& ref, AsyncSink<PrintSettings> result) {
  store_ = ref.watch(preferencesStoreProvider);
  result.data(readPrintSettings(*store_));
}

void PrintSettingsNotifier::save(const PrintSettings& settings) {
  writePrintSettings(*store_, settings);
  setData(settings);
}

const Provider<FileServices> fileServicesProvider("fileServicesProvider", [](Ref& ref) {
  const std::string language = ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    return session ? session->locale : std::string("en");
  });
  return defaultFileServices(ref.watch(preferencesStoreProvider), lookupAppLocalizations(language));
});

const Provider<PdfViewBuilder> pdfViewProvider("pdfViewProvider",
                                               [](Ref&) -> PdfViewBuilder { return billPdfView; });

}  // namespace morvane
