// Every step checks that the page is still there (QPointer) before it goes on. The
// opening of the file (a slow key derivation), the server calls and the restore run off
// the UI thread; the session opens the business last, so the start page's router moves
// on only once its data is in place.
#include "features/business/new_computer_restore.h"

#include <QPointer>
#include <QWidget>

#include <memory>

#include "app/background/background_runner.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "data/backup/backup_file.h"
#include "data/backup/restore.h"
#include "data/session/session_service.h"
#include "features/settings/backup_dialogs.h"
#include "features/settings/backup_screen.h"
#include "features/settings/backup_screen_model.h"
#include "features/settings/settings_dialog_parts.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

using Busy = std::function<void(bool)>;

// The state of one restore, shared by pointer among the background calls and dialog callbacks,
// whose copies keep it alive until the last of them is gone. The plan holds only defaults until
// openAndPlan has its result. The container is held by reference and must outlive the flow.
struct Flow {
  ProviderContainer& container;
  QPointer<QWidget> page;
  Busy busy;
  UnpackedBackup backup;
  NewComputerRestore::Plan plan;
};
using FlowPtr = std::shared_ptr<Flow>;

// The common end of a failed background step. A failure that openingFailure knows gets its own
// text, and anything else goes through friendlyError.
void fail(const FlowPtr& flow, const std::exception_ptr& error) {
  flow->busy(false);
  if (!flow->page) return;
  const auto t = TextScope::ofOrEnglish(flow->page);
  const auto known = BackupScreenModel::openingFailure(t, error);
  showMessage(flow->page, known ? q(*known) : friendlyError(t, error));
}

// The restore itself, then the session opens the business.
void restore(const FlowPtr& flow, const std::string& code) {
  flow->busy(true);
  // Read before the call starts, so the work holds its own shared pointer to the paths and does
  // not read the container.
  const std::shared_ptr<Paths> paths = flow->container.read(pathsProvider);
  flow->container.notifier(sessionProvider)
      .call<void>(
          [flow, paths, code](SessionService& s) {
            const BackupHeader& header = flow->backup.header;
            if (flow->plan.way == NewComputerRestore::Way::thisComputerOnly) {
              restoreOnThisComputer(*paths, flow->backup, false, [&] {
                s.openRestoredCopy(NewComputerRestore::localBusiness(header));
              });
            } else {
              restoreOnThisComputer(*paths, flow->backup, true, [&] {
                // The dereference of choice relies on two earlier steps: planFor fills it for
                // inPlaceOfItsComputer, and confirm stops notYours before it gets here. The
                // header's device id names the computer whose place is taken.
                s.openInPlaceOf(*flow->plan.choice, header.deviceId, code);
              });
            }
          },
          [flow](BackgroundResult<void>& result) {
            if (const auto error = result.error()) return fail(flow, error);
            flow->busy(false);
          },
          flow->page.data());
}

// Asks the server for a code and then the person for that code. The restore starts only from the
// code dialog's callback, so a failed request ends in fail with nothing restored.
void takeOver(const FlowPtr& flow) {
  flow->busy(true);
  const std::string phone = flow->plan.phone;
  flow->container.notifier(sessionProvider)
      .call<std::optional<std::string>>(
          [phone](SessionService& s) { return s.requestOtp(phone); },
          [flow](BackgroundResult<std::optional<std::string>>& result) {
            if (const auto error = result.error()) return fail(flow, error);
            flow->busy(false);
            if (!flow->page) return;
            // An answer without a string reaches the dialog as an empty one.
            askTakeOverCode(flow->page, flow->backup.header, flow->plan.phone,
                            result.value().value_or(""),
                            [flow](std::string code) { restore(flow, code); });
          },
          flow->page.data());
}

// The last stop before data is written. A business that is not the person's ends here with a
// message; the other two ways go on only when the question is accepted.
void confirm(const FlowPtr& flow) {
  if (!flow->page) return;
  const auto t = TextScope::ofOrEnglish(flow->page);
  const BackupHeader& header = flow->backup.header;
  if (flow->plan.way == NewComputerRestore::Way::notYours) {
    showMessage(flow->page, q(t.backupNotYours(header.businessName)));
    return;
  }
  askToConfirm(flow->page, QStringLiteral("restoreConfirmTitle"), q(t.restoreConfirmTitle()),
               q(BackupScreenModel::restoreQuestion(t, header)), QStringLiteral("restore"),
               QStringLiteral("Restore"), t, [flow] {
                 if (flow->plan.way == NewComputerRestore::Way::inPlaceOfItsComputer) {
                   takeOver(flow);
                 } else {
                   // The code stays empty because restore passes it on only for
                   // inPlaceOfItsComputer.
                   restore(flow, {});
                 }
               });
}

// Where the business goes, from the session: signed in, the server's list decides.
NewComputerRestore::Plan planOf(SessionService& s, const BackupHeader& header) {
  // Runs inside openAndPlan's background call, because s.businesses() may have to wait for the
  // server.
  const Session session = s.current();
  const DeviceUser* person = session.activeUser();
  // The null test must come before isLocalOnly(), as there may be no active user. A person who
  // exists only on this computer counts as not signed in, even when a server is set.
  const bool signedIn = s.hasServer() && person != nullptr && !person->isLocalOnly();
  // The businesses are asked for only when signed in; otherwise planFor gets an empty list, which
  // it does not look at.
  return NewComputerRestore::planFor(header, signedIn,
                                     signedIn ? s.businesses() : std::vector<BusinessChoice>{},
                                     person ? person->phone : std::string());
}

// Opens the file when it is not open yet, then plans and asks.
void openAndPlan(const FlowPtr& flow, std::optional<BackupSource> source, std::string password) {
  flow->busy(true);
  // Beside the businesses: the system's temporary folder may be memory.
  const std::filesystem::path temporary = flow->container.read(pathsProvider)->documents();
  // The backup moves into a holder of its own, which the background work fills or reads while the
  // flow is left alone. The result handler moves it back.
  auto unpacked = std::make_shared<UnpackedBackup>(std::move(flow->backup));
  flow->container.notifier(sessionProvider)
      .call<NewComputerRestore::Plan>(
          [source = std::move(source), password, temporary, unpacked](SessionService& s) {
            // Without a source the holder already has the opened backup, and the password goes
            // unused.
            if (source) *unpacked = BackupFile::unpack(*source, password, temporary);
            return planOf(s, unpacked->header);
          },
          [flow, unpacked](BackgroundResult<NewComputerRestore::Plan>& result) {
            if (const auto error = result.error()) return fail(flow, error);
            flow->busy(false);
            // Backup and plan must both be in the flow before confirm, which reads the header and
            // the way from it.
            flow->backup = std::move(*unpacked);
            flow->plan = result.value();
            confirm(flow);
          },
          flow->page.data());
}

}  // namespace

// Chooses the way by business id alone; names are not compared. With a backup of "b7" and the
// choices "b3" and "b7", the second matches and is returned with the phone. The same backup with
// only "b3", or with an empty list, gives notYours, and without a sign-in it gives
// thisComputerOnly whatever the list holds.
NewComputerRestore::Plan NewComputerRestore::planFor(const BackupHeader& header, bool signedIn,
                                                     const std::vector<BusinessChoice>& choices,
                                                     const std::string& phone) {
  if (!signedIn) return Plan{Way::thisComputerOnly, std::nullopt, {}};
  for (const BusinessChoice& choice : choices) {
    if (choice.id == header.businessId) return Plan{Way::inPlaceOfItsComputer, choice, phone};
  }
  return Plan{Way::notYours, std::nullopt, {}};
}

// Built from the header alone, so it needs no server and the same backup gives the same business
// each time.
ActiveBusiness NewComputerRestore::localBusiness(const BackupHeader& header) {
  return ActiveBusiness{header.businessId, header.businessName, header.deviceId, true,
                        header.seriesCode};
}

// Gets the file and the password, then joins the other overload in openAndPlan. The picker runs
// before there is a flow, so its failure is shown here and not through fail, and busy has not been
// called yet.
void restoreOnNewComputer(ProviderContainer& container, QWidget* page, Busy busy) {
  std::optional<BackupSource> file;
  try {
    file = container.read(pickBackupFileProvider)();
  } catch (...) {
    showMessage(page, friendlyError(TextScope::ofOrEnglish(page), std::current_exception()));
    return;
  }
  // No file picked: the restore ends without a message.
  if (!file) return;
  auto flow = std::make_shared<Flow>(Flow{container, page, std::move(busy), {}, {}});
  // Behind a shared pointer the file can be held by the callback without being copied, and moved
  // out of it although the lambda is const.
  auto source = std::make_shared<BackupSource>(std::move(*file));
  askBackupPassword(page, [flow, source](std::string password) {
    openAndPlan(flow, std::move(*source), std::move(password));
  });
}

void restoreOnNewComputer(ProviderContainer& container, QWidget* page, UnpackedBackup backup,
                          Busy busy) {
  // The backup is already open, so no password is asked. Passing no source makes openAndPlan skip
  // the unpacking but still plan and confirm.
  auto flow = std::make_shared<Flow>(Flow{container, page, std::move(busy), std::move(backup), {}});
  openAndPlan(flow, std::nullopt, {});
}

}  // namespace morvane
