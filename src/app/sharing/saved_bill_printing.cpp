// The container is the application's, alive for the whole run, so the deliveries may use
// it; a delivery for a page that went away only reports to nobody.
#include "app/sharing/saved_bill_printing.h"

#include "app/business/business_row_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/errors/morvane_error.h"
#include "core/ui/errors/failure_codes.h"
#include "core/ui/l10n/text_scope.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/print/print_bill.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {

namespace {

// Reads the bill off the UI thread, then hands it to use on the UI thread; a failure is
// shown on the page and ends with failed.
void withSavedBill(ProviderContainer& container, const PageContext& context,
                   const std::string& billId, std::function<void(const PrintableBill&)> use,
                   std::function<void()> failed) {
  const auto fail = [context, failed](std::exception_ptr error) {
    context.reportError(std::move(error));
    if (failed) failed();
  };
  try {
    const std::shared_ptr<const Queries> queries = container.read(queriesProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground(
            [queries, billId] {
              std::optional<BillDetail> detail = queries->billNow(billId);
              if (!detail) throw MorvaneError(failure::kNotFound, "No saved bill " + billId);
              return printableBillOf(*detail);
            },
            [use, fail](BackgroundResult<PrintableBill>& result) {
              if (!result.ok()) return fail(result.error());
              try {
                use(result.value());
              } catch (...) {
                fail(std::current_exception());
              }
            });
  } catch (...) {
    fail(std::current_exception());
  }
}

PrintSettings printSettingsOf(ProviderContainer& container) {
  return container.read(printSettingsProvider).value();
}

}  // namespace

void printSavedBill(ProviderContainer& container, const PageContext& context,
                    const std::string& billId, std::function<void()> done) {
  withSavedBill(
      container, context, billId,
      [&container, context, done](const PrintableBill& bill) {
        printBill(context, container.read(printServiceProvider), printSettingsOf(container), bill,
                  done);
      },
      done);
}

void previewSavedBill(ProviderContainer& container, const PageContext& context,
                      const std::string& billId, const PreviewActions& actions,
                      const QString& title, const std::optional<QString>& hint,
                      PreviewClosed onClosed) {
  const auto closedWithNothing = [onClosed] {
    if (onClosed) onClosed(std::nullopt);
  };
  withSavedBill(
      container, context, billId,
      [&container, context, actions, title, hint, onClosed](const PrintableBill& bill) {
        showBillPreview(context, printSettingsOf(container), bill, actions, title, hint, onClosed,
                        container.read(pdfViewProvider));
      },
      closedWithNothing);
}

void shareSavedBill(ProviderContainer& container, const PageContext& context,
                    const std::string& billId, std::function<void()> done) {
  withSavedBill(
      container, context, billId,
      [&container, context, done](const PrintableBill& bill) {
        // The store is the computer's one, kept by the container for the whole run.
        const std::shared_ptr<PreferencesStore> preferences =
            container.read(preferencesStoreProvider);
        saveOrShare(context, *preferences, container.read(fileServicesProvider),
                    TextScope::ofOrEnglish(context.page), InvoicePdf::build(bill.facts),
                    QStringLiteral("application/pdf"), QString::fromStdString(bill.fileName()),
                    done);
      },
      done);
}

}  // namespace morvane
