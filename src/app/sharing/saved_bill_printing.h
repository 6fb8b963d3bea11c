// Printing, previewing and sharing a saved bill by its id, for the bill page and the
// saved-bill view: the bill's detail is read off the UI thread through the queries, made
// printable (printableBillOf) and handed to printBill with the registered print service
// and print settings, to showBillPreview with the registered PDF view, or as its page PDF
// to saveOrShare with the registered file services. No screen builds bill facts itself.
// Never throws: failures go to the calling page while it is on screen.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/share/page_context.h"

namespace morvane {

// done, when given, runs once when the printing has ended either way.
void printSavedBill(ProviderContainer& container, const PageContext& context,
                    const std::string& billId, std::function<void()> done = {});

// onClosed, when given, gets what the preview was closed with (none also when it could not
// be shown).
void previewSavedBill(ProviderContainer& container, const PageContext& context,
                      const std::string& billId, const PreviewActions& actions,
                      const QString& title, const std::optional<QString>& hint = {},
                      PreviewClosed onClosed = {});

// Asks whether to share the bill's PDF (the page bill, by the business's print setup) or
// save it as; done, when given, runs once when that has ended in any way.
void shareSavedBill(ProviderContainer& container, const PageContext& context,
                    const std::string& billId, std::function<void()> done = {});

}  // namespace morvane
