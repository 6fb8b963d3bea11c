// Every step of a flow checks that the page is still there (QPointer) before it goes on;
// the steps before the restore's job run without the busy flag, behind their dialogs.
// Opening a file runs off the UI thread (the key derivation is slow on purpose).
// Before any Qt header: Qt's "emit" keyword would clash with the engine's names.
#include "data/sync/sync_engine.h"

#include "features/settings/backup_screen.h"

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/business_services.h"
#include "app/business/rights_providers.h"
#include "app/business/sync_providers.h"
#include "app/jobs/auto_backup.h"
#include "app/jobs/backup_providers.h"
#include "app/session/session_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/business_providers.h"
#include "app/state/platform_providers.h"
#include "data/backup/folder_access.h"
#include "data/backup/restore.h"
#include "data/remote/api_client.h"
#include "data/remote/api_exception.h"
#include "data/session/session_service.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "features/business/new_computer_restore.h"
#include "features/settings/backup_dialogs.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/upkeep_page.h"
#include "features/sharing/share/save_as.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* text(const std::string& value, const char* name, QWidget* parent) {
  auto* out = new QLabel(q(value), parent);
  out->setObjectName(QLatin1String(name));
  out->setWordWrap(true);
  return out;
}

// The scheduler's clock counts milliseconds: a now() of 60000 becomes a BackupTime one minute past
// its zero.
BackupTime nowOf(ProviderContainer& c) {
  return BackupTime{std::chrono::milliseconds(c.read(schedulerProvider)->now())};
}

}  // namespace

// The file picker is a function held by a provider, which restore() reads and calls. A cancelled
// dialog gives an empty path and so nullopt, which callers take as "stop quietly", not as an
// error.
const Provider<PickBackupFile> pickBackupFileProvider(
    "pickBackupFileProvider", [](Ref&) -> PickBackupFile {
      return []() -> std::optional<BackupSource> {
        const QString path = QFileDialog::getOpenFileName(
            nullptr, QString(), QString(),
            QStringLiteral("Morvane backup (*.billingbackup);;All files (*)"));
        if (path.isEmpty()) return std::nullopt;
        return BackupSource(std::filesystem::path(path.toStdString()));
      };
    });

// The same arrangement for the folder of the automatic backup; switchAuto takes nullopt as a
// cancelled choice.
const Provider<PickFolder> pickFolderProvider("pickFolderProvider", [](Ref&) -> PickFolder {
  return []() -> std::optional<std::string> {
    const QString path = QFileDialog::getExistingDirectory();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
  };
});

BackupScreen::BackupScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("BackupScreen"));
  column_ = addScrollingColumn(this);
  settingsWatch_ = container_.listen(backupSettingsProvider, [this] { refresh(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { refresh(); });
  // The listeners only bring later changes to refresh, and the first content is drawn here. The
  // container is kept by reference, so it must outlive the page.
  refresh();
}

// Takes a new snapshot of the container and busy_ on each call, so callers ask again instead of
// keeping one across a dialog or a job. When a read throws, the values read before it stay: if
// editRightsProvider fails, the rights are kept while the edit rights and the settings are empty.
BackupScreenModel BackupScreen::model() const {
  std::vector<std::string> rights, editRights;
  std::optional<BackupSettings> settings;
  try {
    rights = container_.read(rightsProvider);
    editRights = container_.read(editRightsProvider);
    const auto value = container_.read(backupSettingsProvider);
    if (const auto* loaded = value.valueOrNull()) settings = *loaded;
  } catch (...) {
  }
  BackupScreenModel out(std::move(rights), std::move(editRights));
  out.setSettings(std::move(settings));
  out.setBusy(busy_);
  return out;
}

// Redraws the whole page from one model snapshot, so widgets of an earlier pass must not be held
// on to. It ends in one of three states: not allowed, still loading, or the full page. The order
// matters, because the code after the second check dereferences page.settings().
void BackupScreen::refresh() {
  const auto t = TextScope::ofOrEnglish(this);
  const auto page = model();
  auto* column = freshBody(column_, body_);
  auto* title = text(t.backupTitle(), "backupTitle", body_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  if (!page.shown()) {
    auto* none = new EmptyState(
        q(t.notAllowed()), style()->standardIcon(QStyle::SP_MessageBoxWarning), nullptr, body_);
    none->setObjectName(QStringLiteral("notAllowed"));
    column->addWidget(none);
    // Qt does not show a child added to an already visible parent by itself, so each way out of
    // this method has to show the new body.
    body_->show();
    return;
  }
  column->addWidget(text(t.backupIntro(), "backupIntro", body_));
  if (!page.settings()) {
    column->addWidget(text("…", "loading", body_));
    body_->show();
    return;
  }
  column->addWidget(text(t.backupPassword(), "backupPasswordTile", body_));
  column->addWidget(text(page.hasPassword() ? t.backupPasswordSet() : t.backupPasswordNotSet(),
                         "backupPasswordState", body_));
  auto* password =
      new QPushButton(q(page.hasPassword() ? t.changePassword() : t.setPassword()), body_);
  password->setObjectName(page.hasPassword() ? QStringLiteral("changePassword")
                                             : QStringLiteral("setPassword"));
  password->setEnabled(page.passwordButtonEnabled());
  connect(password, &QPushButton::clicked, this, &BackupScreen::setPassword);
  column->addWidget(password, 0, Qt::AlignLeft);

  auto* now = new QPushButton(q(t.backUpNow()), body_);
  now->setObjectName(QStringLiteral("backUpNow"));
  now->setEnabled(page.backUpNowEnabled());
  connect(now, &QPushButton::clicked, this, &BackupScreen::backUpNow);
  column->addWidget(now, 0, Qt::AlignLeft);

  auto* autoSwitch = new QCheckBox(q(t.autoBackup()), body_);
  autoSwitch->setObjectName(QStringLiteral("autoBackup"));
  autoSwitch->setChecked(page.autoOn());
  autoSwitch->setEnabled(page.autoSwitchEnabled());
  // clicked comes only from the person's action, unlike toggled, so setting the stored state above
  // or in a later redraw cannot start switchAuto.
  connect(autoSwitch, &QCheckBox::clicked, this, &BackupScreen::switchAuto);
  column->addWidget(autoSwitch);
  // A folder stored without a label gives an empty string here, so the line is still drawn.
  column->addWidget(text(
      page.autoOn() ? t.autoBackupOn(page.settings()->autoLabel.value_or("")) : t.autoBackupOff(),
      "autoBackupState", body_));
  column->addWidget(text(page.lastBackupLine(t), "lastBackup", body_));

  column->addWidget(text(t.restoreBackup(), "restoreTile", body_));
  column->addWidget(text(t.restoreHint(), "restoreHint", body_));
  auto* restoreButton = new QPushButton(q(t.restoreBackup()), body_);
  restoreButton->setObjectName(QStringLiteral("restoreBackup"));
  restoreButton->setEnabled(page.restoreEnabled());
  connect(restoreButton, &QPushButton::clicked, this, &BackupScreen::restore);
  column->addWidget(restoreButton, 0, Qt::AlignLeft);
  if (busy_) {
    auto* bar = new QProgressBar(body_);
    // A range of 0 to 0 makes Qt draw a moving busy bar, as the job reports no progress.
    bar->setRange(0, 0);
    bar->setMaximumHeight(4);
    bar->setTextVisible(false);
    column->addWidget(bar);
  }
  body_->show();
}

// A new text never waits behind one still showing.
void BackupScreen::tell(const std::string& message) {
  hideShownMessage(this);
  showMessage(this, q(message));
}

// Runs work off the UI thread behind the busy flag. On success then runs first, and finish
// follows; on failure then is skipped and finish shows the error. Either way finish clears the
// flag, has the backup settings read again, redraws and calls jobEnded. Work must not touch the
// page or its widgets, so callers read what it needs from the container beforehand and capture it.
void BackupScreen::runJob(std::function<void()> work, std::function<void()> then) {
  busy_ = true;
  refresh();
  QPointer<BackupScreen> self(this);
  auto finish = [self](std::exception_ptr error) {
    // The page may be closed while the work runs; there is then no flag or widget left to update.
    if (!self) return;
    if (error) showError(self, error);
    self->busy_ = false;
    self->container_.invalidate(backupSettingsProvider);
    self->refresh();
    self->jobEnded();
  };
  try {
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            std::move(work),
            [finish, then](BackgroundResult<void>& result) {
              const auto error = result.error();
              // then still runs with busy_ set, as finish comes after it. An exception leaving
              // then would skip finish, and with it the clearing of the flag.
              if (!error && then) then();
              finish(error);
            },
            this);
  } catch (...) {
    // A job that could not be started ends like a failed one; otherwise busy_ would stay set with
    // no result to clear it.
    finish(std::current_exception());
  }
}

// Asks for the new password twice and stores it through runJob. The checks run inside the open
// dialog, so a mistake is shown under its field and the typed text stays.
void BackupScreen::setPassword() {
  const auto t = TextScope::ofOrEnglish(this);
  auto* dialog = fieldDialog(this, "backupPassword", t.backupPassword());
  auto* column = new QVBoxLayout(dialog);
  // "Set." only once there is a password to change.
  const bool hasPassword = model().hasPassword();
  column->addWidget(text(hasPassword ? t.backupPasswordSet() : t.backupPasswordNeeded(),
                         hasPassword ? "backupPasswordSet" : "backupPasswordNeeded", dialog));
  auto* first = secretField("newPassword", t.newPassword(), dialog);
  auto* firstError = text("", "newPasswordError", dialog);
  auto* second = secretField("repeatPassword", t.repeatPassword(), dialog);
  auto* secondError = text("", "repeatPasswordError", dialog);
  for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(firstError),
                     static_cast<QWidget*>(second), static_cast<QWidget*>(secondError)}) {
    column->addWidget(w);
  }
  firstError->hide();
  secondError->hide();
  auto* save = confirmButton(dialog, column, t, "save", t.save());
  QPointer<BackupScreen> self(this);
  connect(save, &QPushButton::clicked, dialog, [=] {
    const std::string typed = first->text().toStdString();
    // The two errors are independent. If only the second is set, the first label is emptied and
    // hidden, the second is shown and the dialog stays open. Both labels are written on each try,
    // so a corrected mistake disappears.
    const auto errors = BackupScreenModel::checkPassword(t, typed, second->text().toStdString());
    firstError->setText(q(errors.first.value_or("")));
    firstError->setVisible(errors.first.has_value());
    secondError->setText(q(errors.second.value_or("")));
    secondError->setVisible(errors.second.has_value());
    if (!errors.ok()) return;
    dialog->accept();
    if (!self) return;
    // The service is fetched on the UI thread and captured by value, so the job needs neither the
    // page nor the container.
    auto service = self->container_.read(backupServiceProvider);
    self->runJob([service, typed] { service->setPassword(typed); });
  });
  dialog->open();
}

// Makes the backup in a job and, once the bytes are there, lets the person choose where to save
// them.
void BackupScreen::backUpNow() {
  const auto page = model();
  // This check must stay ahead of the next line, which dereferences both the settings and the
  // password. It also covers a state that changed since the button was drawn.
  if (!page.backUpNowEnabled()) return;
  const std::string password = *page.settings()->password;
  std::function<Bytes()> make;
  std::string name;
  try {
    // This only prepares the function that makes the bytes; it is called later, inside the job.
    make = container_.read(makeBackupProvider)(password);
    std::string businessName;
    if (const auto business = container_.read(activeBusinessProvider))
      businessName = business->name;
    const auto row = container_.read(businessProvider);
    // The loaded business row wins over the active business: with "Shop" there and "Shop North" in
    // the row, the proposed name is built from "Shop North". While the row is not loaded, "Shop"
    // is used.
    if (const auto* loaded = row.valueOrNull(); loaded && *loaded) businessName = (*loaded)->name;
    name = BackupScreenModel::proposedName(businessName, nowOf(container_));
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  // Shared by both steps: the job fills the bytes, and the follow-up reads them only after the job
  // has succeeded.
  auto bytes = std::make_shared<Bytes>();
  QPointer<BackupScreen> self(this);
  runJob([make, bytes] { *bytes = make(); },
         [self, bytes, name] {
           if (!self) return;
           const std::shared_ptr<PreferencesStore> preferences =
               self->container_.read(preferencesStoreProvider);
           auto service = self->container_.read(backupServiceProvider);
           saveAs(
               pageContextOf(self), *preferences, self->container_.read(fileServicesProvider),
               TextScope::ofOrEnglish(self),
               QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())),
               q(name),
               [self](bool, std::exception_ptr error) {
                 if (!self) return;
                 if (error) showError(self, error);
                 // runJob has the settings read again when the bytes are made; this does it for
                 // the saving, which has its own end.
                 self->container_.invalidate(backupSettingsProvider);
               },
               [service](const QString& path) {
                 // The file as written, under the name the person typed.
                 service->noteBackup(QFileInfo(path).fileName().toStdString());
               });
         });
}

// Turning off clears the folder. Turning on asks for a folder first and stores it in a job, so a
// cancelled choice changes nothing that is stored.
void BackupScreen::switchAuto(bool on) {
  auto service = container_.read(backupServiceProvider);
  if (!on) {
    runJob([service] { service->setAutoFolder(std::nullopt); });
    return;
  }
  const auto folder = container_.read(pickFolderProvider)();
  if (!folder) {
    refresh();  // the switch shows the stored state again
    return;
  }
  auto channel = container_.read(folderChannelProvider);
  QPointer<BackupScreen> self(this);
  const std::string path = *folder;
  runJob(
      [service, channel, path] {
        // Without a folder channel there is no reference, and the path alone is stored. That
        // differs from turning off, which passes nullopt and no path at all.
        const auto reference =
            channel ? FolderAccess::remember(*channel, path) : std::optional<std::string>();
        service->setAutoFolder(reference, path);
      },
      [self] {
        // Reached only when the folder was stored, since runJob skips this step after an error.
        if (self) self->container_.notifier(autoBackupProvider).run();
      });
}

// First step of the restore: pick a file, ask its password, unpack it, confirm, take over the
// other computer if needed, then replace the data. Each step starts the next from its callback, so
// stopping at any point before restoreNow leaves this business's data as it was.
void BackupScreen::restore() {
  if (!model().restoreEnabled()) return;
  std::optional<BackupSource> file;
  try {
    file = container_.read(pickBackupFileProvider)();
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  if (!file) return;
  askPasswordOf(std::move(*file));
}

void BackupScreen::askPasswordOf(BackupSource file) {
  QPointer<BackupScreen> self(this);
  // The shared pointer keeps the callback copyable, as std::function requires, while the file can
  // still be moved on. The move empties it, so the callback serves a single answer. The later
  // steps pass the unpacked backup on in the same way.
  auto kept = std::make_shared<BackupSource>(std::move(file));
  askBackupPassword(this, [self, kept](std::string password) {
    if (self) self->open(std::move(*kept), std::move(password));
  });
}

// Unpacks the file in the background and goes on to confirm. The result travels in a shared object
// that the callback reads only after checking for an error.
void BackupScreen::open(BackupSource file, std::string password) {
  QPointer<BackupScreen> self(this);
  auto opened = std::make_shared<UnpackedBackup>();
  std::filesystem::path temporary;
  try {
    // Beside the business: the system's temporary folder may be memory, and the
    // database inside a backup may be as large as the business.
    temporary = container_.read(pathsProvider)->documents();
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  container_.read(backgroundRunnerProvider)
      ->runInBackground([opened, file = std::move(file), password,
                         temporary] { *opened = BackupFile::unpack(file, password, temporary); },
                        [self, opened](BackgroundResult<void>& result) {
                          if (!self) return;
                          if (const auto error = result.error()) {
                            const auto t = TextScope::ofOrEnglish(self);
                            // openingFailure returns a text for the failures it knows, and these
                            // are told in a message, which ends the flow. For others it returns
                            // nothing and the exception is thrown on.
                            if (const auto message = BackupScreenModel::openingFailure(t, error)) {
                              self->tell(*message);
                              self->jobEnded();
                              return;
                            }
                            std::rethrow_exception(error);  // reaches the error log
                          }
                          self->confirm(std::move(*opened));
                        },
                        this);
}

// Decides what happens to an opened backup. One of this business is put to the person as a
// question. One of another business is refused, unless the active business is a test one, where it
// goes to restoreOnNewComputer.
void BackupScreen::confirm(UnpackedBackup backup) {
  const auto t = TextScope::ofOrEnglish(this);
  const auto business = container_.read(activeBusinessProvider);
  if (!business) return;
  // An empty result means the backup belongs to the active business; otherwise it holds the text
  // of the refusal.
  if (const auto refusal = BackupScreenModel::otherBusiness(t, backup.header, business->id)) {
    // A test copy is where a computer without a server starts: another business's backup
    // opens here as that business, its data restored, instead of being refused.
    const auto session = loadedSession(container_.read(sessionProvider));
    if (session && session->isTestBusiness(business->id)) {
      jobEnded();
      restoreOnNewComputer(container_, this, std::move(backup), [](bool) {});
      return;
    }
    tell(*refusal);
    jobEnded();
    return;
  }
  QPointer<BackupScreen> self(this);
  auto kept = std::make_shared<UnpackedBackup>(std::move(backup));
  // Copied now because the answer comes later, when business is out of scope.
  const std::string deviceId = business->deviceId;
  askToConfirm(this, QStringLiteral("restoreConfirmTitle"), q(t.restoreConfirmTitle()),
               q(BackupScreenModel::restoreQuestion(t, kept->header)), QStringLiteral("restore"),
               QStringLiteral("Restore"), t, [self, kept, deviceId] {
                 if (!self) return;
                 // The question is the same in both cases. A backup that needs no take-over goes
                 // straight to restoreNow, without a code or a call to the server.
                 if (BackupScreenModel::needsTakeOver(kept->header, deviceId)) {
                   self->takeOver(std::move(*kept));
                 } else {
                   self->restoreNow(std::move(*kept));
                 }
               });
}

// Requests a one-time code for the active user's phone and hands over to askCode. The request runs
// outside runJob, so the page does not show as busy meanwhile.
void BackupScreen::takeOver(UnpackedBackup backup) {
  std::string phone;
  std::shared_ptr<ApiClient> api;
  try {
    if (const auto session = loadedSession(container_.read(sessionProvider))) {
      if (const auto* user = session->activeUser()) phone = user->phone;
    }
    api = container_.read(serverClientProvider);
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  if (!api) {
    // Without the server nobody can confirm the take-over, and restoring without it
    // would leave two computers on one bill series.
    showError(this, std::make_exception_ptr(ApiException::noConnection()));
    return;
  }
  QPointer<BackupScreen> self(this);
  auto kept = std::make_shared<UnpackedBackup>(std::move(backup));
  container_.read(backgroundRunnerProvider)
      ->runInBackground([api, phone] { return api->requestOtp(phone); },
                        [self, kept, phone](BackgroundResult<ApiJson>& result) {
                          if (!self) return;
                          // No code was requested successfully, so the flow stops here with
                          // nothing restored.
                          if (const auto error = result.error()) {
                            showError(self, error);
                            return;
                          }
                          const ApiJson& answer = result.value();
                          std::string devCode;
                          // The code is taken only when the answer is an object with a text under
                          // this key: {"dev_code": "123456"} fills the field with 123456, while a
                          // number there, or no such key, leaves it empty.
                          if (answer.is_object() && answer.contains("dev_code") &&
                              answer["dev_code"].is_string()) {
                            devCode = answer["dev_code"].get<std::string>();
                          }
                          self->askCode(std::move(*kept), phone, devCode);
                        },
                        this);
}

// Has the session take over the earlier device with the typed code, and restores only once that
// has succeeded. A cancelled dialog or an empty code never reaches the callback, so the flow ends
// there.
void BackupScreen::askCode(UnpackedBackup backup, std::string phone, std::string devCode) {
  QPointer<BackupScreen> self(this);
  auto kept = std::make_shared<UnpackedBackup>(std::move(backup));
  askTakeOverCode(this, kept->header, phone, devCode, [self, kept](std::string code) {
    if (!self) return;
    // The id written in the backup is that of the computer it was made on, the one to be taken
    // over.
    const std::string earlier = kept->header.deviceId;
    self->container_.notifier(sessionProvider)
        .call<void>([earlier, code](SessionService& s) { s.takeOverDevice(earlier, code); },
                    [self, kept](BackgroundResult<void>& result) {
                      if (!self) return;
                      if (const auto error = result.error()) {
                        showError(self, error);
                        return;
                      }
                      // The take-over must come first: had the data been replaced before a refused
                      // code, this computer would hold the backup while the other still kept its
                      // place.
                      self->restoreNow(std::move(*kept));
                    },
                    self.data());
  });
}

// Last step, where the business's data is replaced. The database, the pause and the sync state are
// read before the job starts, so a failing read stops the flow with nothing changed.
void BackupScreen::restoreNow(UnpackedBackup backup) {
  std::shared_ptr<AppDatabase> database;
  std::shared_ptr<SyncPause> pause;
  bool syncs = false;
  try {
    database = container_.read(databaseProvider);
    pause = container_.read(syncPauseProvider);
    syncs = container_.read(syncAvailableProvider);
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  auto kept = std::make_shared<UnpackedBackup>(std::move(backup));
  QPointer<BackupScreen> self(this);
  runJob(
      [database, pause, syncs, kept] {
        restoreFrom(*database, kept->database, kept->header.businessId, *pause);
        // Only a computer that does not sync clears the mark here; with syncing on, it is still in
        // the database when the follow-up starts the engine.
        if (!syncs) clearRestoreMark(*database);
      },
      [self, syncs] {
        if (!self) return;
        if (syncs) {
          // The data is already restored, so a failure to start syncing is shown by itself and the
          // success message still follows. Catching it here also lets runJob reach finish and
          // clear the busy flag.
          try {
            if (auto engine = self->container_.read(syncEngineProvider)) engine->syncNow();
          } catch (...) {
            showError(self, std::current_exception());
          }
        }
        self->tell(TextScope::ofOrEnglish(self).restored());
      });
}

}  // namespace morvane
