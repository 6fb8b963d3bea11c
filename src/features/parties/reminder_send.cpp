// The business row is read once off the UI thread; everything after it runs on the UI
// thread and only while the calling page is still there.
#include "features/parties/reminder_send.h"

#include <QPointer>

#include "app/business/business_row_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/reminder_message.h"
#include "features/parties/reminder_outlets.h"
#include "features/parties/reminder_store.h"

namespace morvane {
namespace {

void shareText(const PageContext& context, ProviderContainer& container, const std::string& text,
               std::function<void(std::exception_ptr)> done) {
  const FileServices services = container.read(fileServicesProvider);
  // The pointer turns null when the page is destroyed, so an answer that comes later is dropped
  // instead of calling into a page that is gone.
  const QPointer<QWidget> page = context.page;
  services.shareFile(context, QByteArray::fromStdString(text),
                     QString::fromLatin1(kReminderFileName), QStringLiteral("text/plain"),
                     [page, done](std::exception_ptr error) {
                       if (page) done(error);
                     });
}

}  // namespace

void deliverReminder(const PageContext& context, ProviderContainer& container,
                     const std::optional<std::string>& phone, const std::string& text,
                     std::function<void(std::exception_ptr)> done) {
  try {
    if (const auto link = whatsAppLink(phone, text)) {
      // Only a launcher that answers true ends the delivery here. With no usable number, or a
      // launcher that answers false, control goes on to sharing the file.
      if (container.read(urlLauncherProvider)(*link)) return done(nullptr);
    }
    shareText(context, container, text, std::move(done));
  } catch (...) {
    done(std::current_exception());
  }
}

void sendReminder(const PageContext& context, ProviderContainer& container, const AgeingRow& row,
                  bool copy) {
  if (!context.onScreen()) return;
  // The callback below runs after this function has returned and uses the container through this
  // pointer, so the container must outlive the background read.
  ProviderContainer* c = &container;
  try {
    // The day is fixed when the button is pressed: the overdue marks in the message and the stored
    // date agree even if midnight passes before the reminder leaves.
    const std::string today = businessToday(container);
    auto queries = container.read(queriesProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground(
            [queries]() -> std::optional<BusinessData> { return queries->business().now(); },
            [context, c, row, copy, today](BackgroundResult<std::optional<BusinessData>>& read) {
              // Checked a second time because the page may have closed while the business row was
              // being read.
              if (!context.onScreen()) return;
              if (const auto error = read.error()) return context.reportError(error);
              const AppLocalizations t = TextScope::ofOrEnglish(context.page);
              // If there is no business row, a default BusinessData takes its place, so the
              // message is still built.
              const std::string text =
                  reminderMessage(t, read.value().value_or(BusinessData{}), row, today);
              // Both ways of sending end here. An error is reported and the date stays as it was;
              // without one, the party is marked with the day taken above. It keeps the party id
              // by value, since it may run long after the row was pressed.
              auto remember = [context, c, partyId = row.partyId, today](std::exception_ptr error) {
                if (error) return context.reportError(error);
                try {
                  rememberReminded(*c, partyId, today);
                } catch (...) {
                  context.reportError(std::current_exception());
                }
              };
              // Sending reports back through remember when delivery ends; the lines below serve
              // copying alone.
              if (!copy) return deliverReminder(context, *c, row.phone, text, remember);
              try {
                c->read(clipboardProvider)(QString::fromStdString(text));
              } catch (...) {
                // A clipboard failure takes the same path as a failed send, so it is shown and no
                // date is stored.
                return remember(std::current_exception());
              }
              // The message callback is optional, and copying counts as done without it.
              if (context.showMessage)
                context.showMessage(QString::fromStdString(t.copied()), {}, {});
              remember(nullptr);
            },
            context.page.data());
  } catch (...) {
    // This covers failures while the read is being set up; those of the read itself arrive in the
    // callback as read.error().
    context.reportError(std::current_exception());
  }
}

}  // namespace morvane
