// Backups: the page's rules (who sees and restores, what is enabled, the password check,
// the proposed name, the decisions once a file is open) and the home page's reminder
// under the manual clock.
#include "features/settings/shown_shop_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <fstream>
#include <iterator>

#include "app/business/repository_provider.h"
#include "app/jobs/backup_providers.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "data/backup/backup_errors.h"
#include "data/backup/backup_file.h"
#include "data/backup/restore.h"
#include "data/local/connection.h"
#include "features/documents/stand_in_router.h"
#include "features/settings/backup_page_steps.h"
#include "features/settings/backup_reminder.h"
#include "features/settings/backup_screen.h"
#include "features/settings/backup_screen_model.h"
#include "features/sharing/share/recording_file_services.h"
#include "l10n/app_localizations.h"
#include "support/qt/dialog_answerer.h"
#include "support/temporary_folder.h"

namespace morvane::business_test {
namespace {

// Covers the backup feature at three depths: the screen model's rules called directly, the home
// page's reminder, and the whole page driven through its dialogs. The page tests put a backup's
// bytes in `file`, queue an answer for each dialog they expect and then call restore(). They wait
// for jobEnded or for a message before they look at the database. Reminder tests let the settings
// be read once, move the clock and then invalidate backupSettingsProvider, so that the reminder
// works from a fresh read.
TEST(BackupScreenModel, WithoutAPasswordOnlySetPasswordAndRestoreAreEnabled) {
  BackupScreenModel model({"users"}, {"users"});
  model.setSettings(BackupSettings{});
  EXPECT_FALSE(model.backUpNowEnabled());
  EXPECT_FALSE(model.autoSwitchEnabled());
  EXPECT_TRUE(model.passwordButtonEnabled());
  EXPECT_TRUE(model.restoreEnabled());
  BackupSettings set;
  set.password = "secret1";
  model.setSettings(set);
  EXPECT_TRUE(model.backUpNowEnabled());
  EXPECT_TRUE(model.autoSwitchEnabled());
  // The password is still set here, so being busy alone turns off what was enabled a line before.
  model.setBusy(true);
  EXPECT_FALSE(model.backUpNowEnabled());
  EXPECT_FALSE(model.restoreEnabled());
  EXPECT_FALSE(model.passwordButtonEnabled());
}

// The model takes two lists of rights. "users" in the first is enough to show the page, but
// restoring needs it in the second as well; "settings" in both does not even show the page.
TEST(BackupScreenModel, UsersAsAViewRightOnlyCannotRestore) {
  EXPECT_TRUE(BackupScreenModel({"users"}, {}).shown());
  EXPECT_FALSE(BackupScreenModel({"users"}, {}).mayRestore());
  EXPECT_FALSE(BackupScreenModel({"settings"}, {"settings"}).shown());
}

TEST(BackupScreenModel, PasswordIsCheckedAsTyped) {
  const auto t = lookupAppLocalizations("en");
  struct Case {
    std::string first, second;
    std::optional<std::string> firstError, secondError;
  };
  // Spaces count and are kept: " abcd " passes as six characters, and typed again as "abcd" it
  // does not match. The five letters of "abcde" give the length error alone, since the two entries
  // are equal.
  const Case cases[] = {
      {"abcde", "abcde", "At least 6 characters", std::nullopt},
      {"abcdef", "abcdef", std::nullopt, std::nullopt},
      {" abcd ", " abcd ", std::nullopt, std::nullopt},
      {"abcdef", "abcdeg", std::nullopt, "The two do not match"},
      {" abcd ", "abcd", std::nullopt, "The two do not match"},
  };
  for (const auto& c : cases) {
    const auto errors = BackupScreenModel::checkPassword(t, c.first, c.second);
    EXPECT_EQ(errors.first, c.firstError) << "[" << c.first << "]";
    EXPECT_EQ(errors.second, c.secondError) << "[" << c.first << "]";
  }
}

TEST(BackupScreenModel, ProposesTheCleanedNameAndDay) {
  const BackupTime noon{std::chrono::seconds(1739167200)};  // 2025-02-10 11:30 IST
  // Characters unfit for a file name become spaces and a run of spaces becomes one: the colon and
  // space after "Shop" leave a single space, and the slash between A and B leaves another.
  EXPECT_EQ(BackupScreenModel::proposedName("Shop: A/B", noon),
            "Shop A B 2025-02-10.billingbackup");
}

TEST(BackupScreenModel, OpeningDecisions) {
  // The thrown type alone picks the text, so each kind of failure is wrapped as an exception_ptr
  // without being thrown first.
  const auto t = lookupAppLocalizations("en");
  EXPECT_EQ(BackupScreenModel::openingFailure(t, std::make_exception_ptr(WrongBackupPassword())),
            "This password does not open the backup (or the file was changed).");
  EXPECT_EQ(BackupScreenModel::openingFailure(t, std::make_exception_ptr(NotABackup())),
            "This is not a backup file of this app.");
  // Only the presence of a text is checked for this one, not its wording.
  EXPECT_TRUE(BackupScreenModel::openingFailure(t, std::make_exception_ptr(BackupFromNewerApp())));
  EXPECT_EQ(BackupScreenModel::openingFailure(t, std::make_exception_ptr(DamagedBackup("x"))),
            "This backup file is damaged or too large, and cannot be restored.");

  BackupHeader header;
  header.businessId = "b2";
  header.businessName = "Other Shop";
  header.deviceId = "device-9";
  EXPECT_EQ(BackupScreenModel::otherBusiness(t, header, "b1"),
            "This backup is of Other Shop. Open that business first, then restore.");
  // The name in the header stays "Other Shop"; the id decides whether the backup belongs to the
  // open business, and the name only fills the message.
  header.businessId = "b1";
  EXPECT_EQ(BackupScreenModel::otherBusiness(t, header, "b1"), std::nullopt);
  // The backup was made on device-9, so restoring it on device-1 needs a take-over, while device-9
  // itself needs none.
  EXPECT_TRUE(BackupScreenModel::needsTakeOver(header, "device-1"));
  EXPECT_FALSE(BackupScreenModel::needsTakeOver(header, "device-9"));
}

class BackupReminderTest : public ShownShopPage {
 protected:
  // Asks with a reminder of its own, which is gone again on return. A false means that nothing
  // showed within the wait, so it uses up the whole limit; that is why the limit is short.
  bool shownNow() {
    BackupReminder reminder(c, &page);
    return env.waitFor([&] { return reminder.showing(); }, 500);
  }
};

TEST_F(BackupReminderTest, ShowsFromTheSeventhDayUntilABackup) {
  env.publish(sessionWith({person("u1", {kShopA}, {"users"})}, "u1", shop(kShopA)));
  {
    BackupReminder first(c, &page);  // the settings' first read writes first_seen
    ASSERT_TRUE(
        env.waitFor([&] { return c.read(backupSettingsProvider).valueOrNull() != nullptr; }));
  }
  using namespace std::chrono;
  // The days count from the first_seen written above, which is why that read must finish before
  // the clock moves. 6 * 24 + 23 is 167 hours, one short of seven days; the hour added next makes
  // 168 and the reminder is due.
  env.scheduler().advance(hours(6 * 24 + 23));
  EXPECT_FALSE(shownNow());
  env.scheduler().advance(hours(1));
  c.invalidate(backupSettingsProvider);
  BackupReminder reminder(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return reminder.showing(); }));
  // The reminder that is already showing has to hide by itself once the settings are read again;
  // no new one is made for this check.
  c.read(backupServiceProvider)->noteBackup("Shop A 2023-11-22.billingbackup");
  c.invalidate(backupSettingsProvider);
  EXPECT_TRUE(env.waitFor([&] { return !reminder.showing(); }));

  env.publish(sessionWith({person("u1", {kShopA}, {"settings"})}, "u1", shop(kShopA)));
  // Eight days after the noted backup the reminder would be due by time, so the missing "users"
  // right is what keeps it hidden.
  env.scheduler().advance(hours(8 * 24));
  c.invalidate(backupSettingsProvider);
  EXPECT_FALSE(shownNow());
}

TEST_F(BackupReminderTest, ADueReminderKeepsItsButtonAndFocusThroughALiveChange) {
  env.publish(sessionWith({person("u1", {kShopA}, {"users"})}, "u1", shop(kShopA)));
  {
    BackupReminder first(c, &page);
    ASSERT_TRUE(
        env.waitFor([&] { return c.read(backupSettingsProvider).valueOrNull() != nullptr; }));
  }
  env.scheduler().advance(std::chrono::hours(8 * 24));
  c.invalidate(backupSettingsProvider);
  // A widget has the focus only in the active window, so without this the hasFocus() checks below
  // could not hold.
  QApplication::setActiveWindow(&page);
  BackupReminder reminder(c, &page);
  // A child made after its parent is on screen stays hidden until it is shown, and a hidden button
  // would not take the focus.
  reminder.show();
  ASSERT_TRUE(env.waitFor([&] { return reminder.showing(); }));
  auto* now = reminder.findChild<QPushButton*>("backUpNow");
  ASSERT_NE(now, nullptr);
  now->setFocus();
  ASSERT_TRUE(now->hasFocus());

  // The rights come again after a sync, still with "users": the reminder stays due.
  env.publish(sessionWith({person("u1", {kShopA}, {"users", "billing"})}, "u1", shop(kShopA)));
  c.invalidate(backupSettingsProvider);
  // Leaves time for a rebuild that might swap the button; checking at once could pass before the
  // change has reached the reminder.
  env.settle(100);
  ASSERT_TRUE(reminder.showing());
  // Compares the pointers, not the look: a new button with the same key would have lost the focus
  // of someone about to press it.
  EXPECT_EQ(reminder.findChild<QPushButton*>("backUpNow"), now);
  EXPECT_TRUE(now->hasFocus());
}

// Shop A with the pickers in the test's hands: the file picker answers `file`, the folder
// picker answers nothing.
class BackupScreenTest : public ::testing::Test {
 protected:
  // The picker's lambda copies this pointer, not the bytes, so a test can fill the file after the
  // environment is built. While it is empty the picker answers nothing. It stands before `env`, as
  // do `files` and `router`, because members are built in order and env's overrides use all three.
  std::shared_ptr<std::optional<Bytes>> file = std::make_shared<std::optional<Bytes>>();
  FileRecorder files;
  std::shared_ptr<Router> router = standInRouter({"/", "/settings/backup"});
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"owner", "billing", "users", "settings"})}, "u1",
                  shop(kShopA)),
      {overrideWithValue(pickBackupFileProvider, PickBackupFile([f = file] { return *f; })),
       overrideWithValue(pickFolderProvider,
                         PickFolder([]() -> std::optional<std::string> { return std::nullopt; })),
       overrideWithValue(fileServicesProvider, files.services()),
       overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  // Declared after `env`, so it is destroyed first and takes the screens it owns with it while
  // their container still lives.
  QWidget page;
  TextScope scope{&page, "en"};

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    page.resize(900, 700);
    page.show();
  }
  // The one of the screen's widgets of that key that shows.
  template <class W>
  static W* shown(QWidget* screen, const char* key) {
    // One key can sit on several widgets, so the first that is not hidden is taken, and null comes
    // back when there is none. isVisibleTo looks at hiding below the screen only, so the state of
    // the window around it does not matter.
    for (auto* w : screen->findChildren<W*>(key))
      if (w->isVisibleTo(screen)) return w;
    return nullptr;
  }
  BackupScreen* open() { return openBackupScreen(c, page); }
  // Restores the picked file through the page with "secret1", confirming the restore.
  static void restoreConfirmed(BackupScreen* screen) {
    // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
    DialogAnswerer answerer;
    answerer.then(typePassword("secret1")).then(DialogAnswerer::click("restore"));
    QSignalSpy ended(screen, &BackupScreen::jobEnded);
    screen->restore();
    ASSERT_TRUE(answerer.waitAnswered(20000));
    // The work continues after the last dialog is clicked. Only once jobEnded has come may a
    // caller look at what the restore left.
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(answerer.shown(), (QStringList{"backupPasswordAsk", "restoreConfirmTitle"}));
  }
  // The database (this business's data when none is given) under another header,
  // locked with "secret1".
  Bytes sealedBy(const std::string& businessId, const std::string& name,
                 const std::string& deviceId, std::optional<Bytes> database = std::nullopt) {
    BackupHeader header;
    header.businessId = businessId;
    header.businessName = name;
    header.deviceId = deviceId;
    // The app's own schema version, so that a test's backup is not turned away for its version
    // before the point under test.
    header.schemaVersion = BackupFile::kSchemaVersion;
    header.appVersion = std::string(BackupFile::kAppVersionName);
    // The snapshot is taken at the time of the call, so what a test changes afterwards is missing
    // from the backup. Tests use this to tell restored data from current data.
    if (!database) database = BackupFile::snapshot(*c.read(databaseProvider), env.folder());
    return BackupFile::seal(header, *database, "secret1", 1000);
  }
  // The bill's row must exist, as front() on an empty result is undefined. A deleted bill still
  // qualifies: its row stays, with the status "deleted". The database is asked from the container
  // at each call, not kept from before a restore.
  std::string status(const std::string& bill) {
    const auto rows =
        c.read(databaseProvider)->query("SELECT status AS v FROM invoices WHERE id = ?", {bill});
    return std::get<std::string>(rows.front().begin()->second);
  }
};

TEST_F(BackupScreenTest, ABackupRestoredThroughTheFlowBringsBackDeletedRows) {
  auto repository = c.read(repositoryProvider);
  const std::string bill = repository->createBill({soap()});
  repository->deleteBill(bill);
  c.read(backupServiceProvider)->setPassword("secret1");
  *file = c.read(makeBackupProvider)("secret1")();
  // The backup holds the bill as deleted. Making it final again sets the two states apart, so
  // "deleted" after the restore can only have come from the backup.
  repository->restoreBill(bill);
  ASSERT_EQ(status(bill), "final");

  auto* screen = open();
  // A message still showing gives way to the screen's own at once.
  MessageBar::of(screen)->setShowMs(60000);
  showMessage(screen, "Copied");
  restoreConfirmed(screen);
  EXPECT_EQ(status(bill), "deleted");
  EXPECT_EQ(MessageBar::of(screen)->currentText(),
            "Restored. Syncing now: bills can be made again once it finishes.");
  // No sync in this business: nothing would clear the mark, so the restore did.
  EXPECT_FALSE(waitingForRestoreSync(*c.read(databaseProvider)));
  // The repository was read before the restore, so this also shows that it still works on the
  // replaced data.
  EXPECT_NO_THROW(repository->createBill({soap()}));
}

TEST_F(BackupScreenTest, AWrongPasswordIsToldAndNothingIsReplaced) {
  c.read(backupServiceProvider)->setPassword("secret1");
  *file = c.read(makeBackupProvider)("secret1")();
  auto* screen = open();
  DialogAnswerer answerer;
  answerer.then(typePassword("secret2"));
  QSignalSpy ended(screen, &BackupScreen::jobEnded);
  screen->restore();
  ASSERT_TRUE(ended.wait(20000));
  // The flow stops at its first dialog: nobody is asked to confirm a restore that cannot be
  // opened.
  EXPECT_EQ(answerer.shown(), QStringList{"backupPasswordAsk"});
  EXPECT_EQ(MessageBar::of(screen)->currentText(),
            "This password does not open the backup (or the file was changed).");
}

TEST_F(BackupScreenTest, ADamagedDatabaseBehindAValidPasswordIsToldAsDamaged) {
  c.read(backupServiceProvider)->setPassword("secret1");
  const auto other = env.folder() / "other.sqlite";
  // The connection is a temporary that goes at the end of this statement, before the file is read
  // back below.
  Connection::openFile(other)->execute("CREATE TABLE t (x)");
  std::ifstream in(other, std::ios::binary);
  const Bytes notOurs{std::istreambuf_iterator<char>(in), {}};
  // The first is 5000 equal bytes, no SQLite file at all; the second is a real SQLite file with a
  // foreign table only. Both are sealed properly, so the password and the confirmation pass and
  // the failure comes from the database itself.
  for (const Bytes& database : {Bytes(5000, 0x5A), notOurs}) {
    *file = sealedBy(kShopA, "Shop A", "device-1", database);
    auto* screen = open();
    MessageBar::of(screen)->setShowMs(100);
    restoreConfirmed(screen);
    EXPECT_TRUE(env.waitFor([&] {
      return MessageBar::of(screen)->currentText() ==
             "This backup file is damaged or too large, and cannot be restored.";
    })) << MessageBar::of(screen)->currentText().toStdString();
    env.settle(300);  // the message goes before the next file's
    // Each round opens a new screen on the same page, so the old one is removed first.
    delete screen;
  }
}

TEST_F(BackupScreenTest, ACancelledFolderLeavesTheSwitchOff) {
  c.read(backupServiceProvider)->setPassword("secret1");
  auto* screen = open();
  auto* autoSwitch = screen->findChild<QCheckBox*>("autoBackup");
  ASSERT_NE(autoSwitch, nullptr);
  EXPECT_TRUE(autoSwitch->isEnabled());
  // The folder picker of this fixture answers nothing, which the page takes as a cancelled choice.
  autoSwitch->click();
  env.settle();
  EXPECT_FALSE(c.read(backupServiceProvider)->load().autoFolder.has_value());
  // Starts as true so that the test also fails if no switch is visible. The switch is looked up
  // again because the page may have replaced it since the click.
  bool checked = true;
  for (auto* s : screen->findChildren<QCheckBox*>("autoBackup")) {
    if (s->isVisibleTo(screen)) checked = s->isChecked();
  }
  EXPECT_FALSE(checked);
}

}  // namespace
}  // namespace morvane::business_test

namespace morvane::business_test {
namespace {

TEST_F(BackupScreenTest, AnotherBusinessesBackupIsRefusedBeforeAnyQuestion) {
  *file = sealedBy(kShopB, "Shop B", "device-1");
  auto* screen = open();
  DialogAnswerer answerer;
  // Only the password is answered: the header names another business, so the flow ends before the
  // restore is confirmed.
  answerer.then(typePassword("secret1"));
  QSignalSpy ended(screen, &BackupScreen::jobEnded);
  screen->restore();
  ASSERT_TRUE(ended.wait(20000));
  EXPECT_EQ(answerer.shown(), QStringList{"backupPasswordAsk"});
  EXPECT_EQ(MessageBar::of(screen)->currentText(),
            "This backup is of Shop B. Open that business first, then restore.");
}

TEST_F(BackupScreenTest, AnotherComputersBackupWithoutTheServerIsToldAndReplacesNothing) {
  auto repository = c.read(repositoryProvider);
  const std::string bill = repository->createBill({soap()});
  *file = sealedBy(kShopA, "Shop A", "the-old-computer");
  // The backup holds the bill as final and the database now has it deleted, so a bill still
  // "deleted" at the end shows that nothing was replaced.
  repository->deleteBill(bill);
  auto* screen = open();
  DialogAnswerer answerer;
  answerer.then(typePassword("secret1")).then(DialogAnswerer::click("restore"));
  screen->restore();
  ASSERT_TRUE(answerer.waitAnswered(20000));
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(screen)->currentText().isEmpty(); }, 20000));
  // The take-over's own dialog never opens, because the server cannot be reached after the
  // confirmation.
  EXPECT_EQ(answerer.shown(), (QStringList{"backupPasswordAsk", "restoreConfirmTitle"}));
  EXPECT_EQ(MessageBar::of(screen)->currentText(),
            "No internet. Your work is saved on this computer and will sync later.");
  EXPECT_EQ(status(bill), "deleted");
}

TEST_F(BackupScreenTest, UsersAsAViewRightOnlyLeavesRestoreDisabled) {
  Session s = sessionWith({person("u1", {kShopA}, {"settings"})}, "u1", shop(kShopA));
  // "users" is given as a view right only, and the session is published before the page opens so
  // that the page starts with it.
  s.users[0].viewRights[kShopA] = {"users"};
  env.publish(s);
  auto* screen = open();
  bool enabled = true;
  for (auto* b : screen->findChildren<QPushButton*>("restoreBackup")) {
    if (b->isVisibleTo(screen)) enabled = b->isEnabled();
  }
  EXPECT_FALSE(enabled);
}

// Back up now offers the file under the proposed name in the save dialog; a cancelled dialog
// notes nothing, a saved file opens with the password and is noted by that name.
TEST_F(BackupScreenTest, BackUpNowSavesThroughTheSaveDialogAndNotesOnlyASavedFile) {
  c.read(backupServiceProvider)->setPassword("secret1");
  auto* screen = open();
  auto* now = shown<QPushButton>(screen, "backUpNow");
  ASSERT_NE(now, nullptr);
  ASSERT_TRUE(now->isEnabled());
  // No answer is set in `files` yet, so this first save dialog counts as cancelled.
  now->click();
  ASSERT_TRUE(env.waitFor([&] { return files.dialogCalls.size() == 1; }, 20000));
  const QString name = files.dialogCalls[0].name;
  EXPECT_TRUE(name.startsWith("Shop ")) << name.toStdString();
  EXPECT_TRUE(name.endsWith(".billingbackup")) << name.toStdString();
  const auto enabledAgain = [&] {
    auto* again = shown<QPushButton>(screen, "backUpNow");
    return again && again->isEnabled();
  };
  // The button is off while the job runs, so its return marks the end of the cancelled backup;
  // only then does a missing note mean anything.
  ASSERT_TRUE(env.waitFor(enabledAgain));
  env.settle();  // room for a note the cancelled dialog must not make
  EXPECT_FALSE(c.read(backupServiceProvider)->load().lastAt.has_value());

  TemporaryFolder folder;
  const auto path = folder.path() / "kept.billingbackup";
  files.answer = QString::fromStdString(path.string());
  shown<QPushButton>(screen, "backUpNow")->click();
  // Waits for the note before reading the file, since the backup is noted only after it has been
  // saved.
  ASSERT_TRUE(
      env.waitFor([&] { return c.read(backupServiceProvider)->load().lastAt.has_value(); }, 20000));
  EXPECT_EQ(files.dialogCalls.size(), 2u);
  const auto noted = c.read(backupServiceProvider)->load().lastWhere.value_or("");
  EXPECT_TRUE(noted.ends_with(".billingbackup")) << noted;
  std::ifstream written(path, std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(written)), {});
  ASSERT_FALSE(bytes.empty());
  // Opening the kept file with the password shows that it was written whole and locked with the
  // password set above.
  EXPECT_EQ(BackupFile::open(bytes, "secret1").header.businessId, std::string(kShopA));
}

// The reminder's button opens the backup page on top of the page under it.
TEST_F(BackupScreenTest, TheRemindersButtonOpensTheBackupPage) {
  {
    BackupReminder first(c, &page);  // the settings' first read writes first_seen
    ASSERT_TRUE(
        env.waitFor([&] { return c.read(backupSettingsProvider).valueOrNull() != nullptr; }));
  }
  // 7 * 24 hours after first_seen is the first moment at which the reminder is due.
  env.scheduler().advance(std::chrono::hours(7 * 24));
  c.invalidate(backupSettingsProvider);
  BackupReminder reminder(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return reminder.showing(); }));
  // Sets a known page underneath; the button must push onto it, as replacing it would leave
  // nothing to pop.
  router->go("/");
  reminder.findChild<QPushButton*>("backUpNow")->click();
  EXPECT_EQ(router->currentLocation(), "/settings/backup");
  EXPECT_TRUE(router->canPop()) << "on top of the page under it";
}

}  // namespace
}  // namespace morvane::business_test
