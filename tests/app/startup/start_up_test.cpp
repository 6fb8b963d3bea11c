/*
 * Runs whole starts of the program against a TestComputer, whose folder and in-memory stores
 * outlive each TestApp, so building a second TestApp on it acts as a restart. Tests first plant a
 * state there (a saved session, a pending setup, a held lock), then start the app, press its named
 * buttons and wait on the router's path and the gate. Path and gate are separate signals: the
 * router can already stand on a page while the gate still covers it with the spinner or the error.
 * Whatever steers the bootstrap must therefore be set before the app is built.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>

#include "app/app_start.h"
#include "app/startup/bootstrap_gate.h"
#include "core/single_instance/single_instance.h"
#include "data/backup/backup_service.h"
#include "data/backup/restore.h"
#include "data/local/open_database.h"
#include "data/session/session_service.h"
#include "features/settings/backup_screen.h"
#include "support/manual_clock.h"
#include "test_app.h"

namespace morvane {
namespace {

// One id ties the fixtures together: the saved session, the pending setup, the backup's business
// row and the scripted server's list must all name the same business.
constexpr const char* kShopId = "0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b";

// A computer where a person signed in earlier and left a business open.
void signedInEarlier(TestComputer& computer, std::optional<Json> pendingSetup = std::nullopt) {
  // The session is loaded, changed and saved back, so fields not set here keep what load() gave.
  SessionStore store(computer.prefs, computer.secrets);
  Session session = store.load().session;
  DeviceUser user = asha();
  // Rights are keyed by business, so this key has to equal the id of the active business set
  // below.
  user.rights[kShopId] = fullRights();
  session.users = {user};
  // Must be the id that asha() gives her user; the lock page's button is named after it too,
  // "lock-person-u-1".
  session.activeUserId = "u-1";
  // Saved as unlocked, yet the tests below expect a start to land on "/lock": a new run asks who
  // is there whatever was stored.
  session.locked = false;
  session.business = ActiveBusiness{kShopId, "Asha Stores", "dev-1", true, "A"};
  session.pendingSetup = pendingSetup;
  store.save(session);
}

// A host that offers nothing but a window: channel handlers are dropped and every invoke answers
// NotImplemented.
class FakeHost : public Host {
 public:
  QMainWindow window;
  QMainWindow& mainWindow() override { return window; }
  void installChannel(const std::string&, ChannelHandler) override {}
  void removeChannel(const std::string&) override {}
  ChannelReply invoke(const std::string&, const std::string&, const ChannelValue&) override {
    return NotImplemented{};
  }
};

TEST(StartUp, ASecondCopyShowsTheAlreadyOpenPageAndCloseEndsItWithStatusZero) {
  TestComputer computer;
  const auto lockFile = computer.paths->applicationSupport() / SingleInstance::kLockFileName;
  QProcess holder;  // the first copy: another process holding the lock
  // With -F flock becomes the sleep instead of forking it, so processId() is the lock's holder and
  // kill() below frees the lock. A forked child would inherit the lock and keep it after its
  // parent was killed. With -n flock gives up at once if the lock is taken.
  holder.start(QStringLiteral("flock"), {QStringLiteral("-n"), QStringLiteral("-F"),
                                         QString::fromStdString(lockFile.string()),
                                         QStringLiteral("sleep"), QStringLiteral("30")});
  ASSERT_TRUE(holder.waitForStarted());
  // flock -F runs its command in its own process once it holds the lock.
  const QString command = QStringLiteral("/proc/%1/comm").arg(holder.processId());
  // waitForStarted() only tells that flock runs, not that it has the lock; going on then, the app
  // under test could take the lock first. The name in comm changes from "flock" to "sleep" only
  // once the lock is held.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QFile comm(command);
        return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep";
      },
      10000));

  FakeHost host;
  // Empty until quit is called, so a quit with status 0 can be told from no quit at all.
  std::optional<int> status;
  AppServices services;
  services.paths = computer.paths;
  services.preferences = computer.prefs;
  services.secrets = computer.secrets;
  services.serverGiven = true;
  services.installErrorHooks = false;
  services.quit = [&](int s) { status = s; };
  // Finding the lock taken is not a failed start: 0 comes back here, and the ending status arrives
  // later through quit.
  ASSERT_EQ(startApp(host, services), 0);
  auto* page = host.window.centralWidget();
  ASSERT_EQ(page->objectName(), "already-open-page");
  EXPECT_EQ(page->findChild<QLabel*>("already-open-title")->text(),
            "Morvane is already open in another window.");
  // The second copy touched no data: no session was loaded.
  EXPECT_FALSE(computer.prefs->contains("install_id"));
  page->findChild<QAbstractButton*>("already-open-close")->click();
  EXPECT_EQ(status, 0);

  holder.kill();
  // The kernel frees the lock when the holder is gone, not when the signal is sent, so acquiring
  // without this wait would be a race.
  holder.waitForFinished();
  EXPECT_TRUE(SingleInstance::acquire(computer.paths->applicationSupport()));
}

TEST(StartUp, SignedInStartPassesSplashBootstrapLockAndPinPad) {
  TestComputer computer;
  signedInEarlier(computer);
  // Only prepareNewBusiness waits on this, and it must be set before the app is built or the
  // bootstrap could run past it.
  computer.bootstrap->hold();
  // A pending setup keeps the bootstrap busy until released, so the spinner shows.
  SessionStore store(computer.prefs, computer.secrets);
  Session s = store.load().session;
  s.pendingSetup = Json{{"business_id", kShopId}, {"name", "Asha Stores"}, {"gst_mode", "none"}};
  store.save(s);

  TestApp app(computer);
  EXPECT_EQ(app.location(), "/splash");  // the session is still loading
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return app.shell().gate()->shown() == BootstrapGate::Shown::spinner; }));
  EXPECT_EQ(app.location(), "/lock");  // behind the spinner
  computer.bootstrap->release();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return app.shell().gate()->shown() == BootstrapGate::Shown::pages; }));
  ASSERT_TRUE(app.click("lock-person-u-1"));
  ASSERT_TRUE(app.find("pin-pad"));
  ASSERT_TRUE(app.typePin("1234"));
  ASSERT_TRUE(app.waitFor("/"));
  EXPECT_FALSE(app.session()->locked);
  // The setup was applied once and cleared; the business row exists in its new file.
  EXPECT_EQ(computer.bootstrap->preparedSetups().size(), 1u);
  // Polled, since the session may drop the setup a little after the pages appear.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.session()->pendingSetup; }));
  auto db = app.container().read(databaseProvider);
  EXPECT_EQ(db->query("SELECT name FROM business").at(0).at("name"),
            SqlValue(std::string("Asha Stores")));
}

TEST(StartUp, TestCopyFromTheMenuOpensTheSampleBusinessAndReopensWithoutAPin) {
  TestComputer computer;
  // TestApp's constructor reads computer.steps, so the real steps have to be in place before it.
  computer.steps = std::make_shared<DefaultBusinessBootstrap>(computer.paths);
  constexpr int kBootstrapMs = 60000;  // the whole sample, under the sanitizers
  std::string businessId;
  std::int64_t outbox = 0;
  {
    // The inner scope ends this run, and with it its container, before the second run opens the
    // same folder.
    TestApp app(computer, /*withServer=*/false);
    ASSERT_TRUE(app.waitFor("/login"));
    EXPECT_TRUE(app.find("login-no-server")->isVisibleTo(&app.shell()));
    auto* item = app.window().menuBar()->findChild<QAction*>("try-test-copy");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Try a test copy");
    item->trigger();
    ASSERT_TRUE(app.waitFor("/test-copy"));
    ASSERT_TRUE(app.click("test-copy-sample"));
    ASSERT_TRUE(app.waitFor("/", kBootstrapMs));
    // Reaching "/" is not enough: the gate may still cover the page, and the rows counted below
    // are complete only when the setup is done and cleared.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return app.shell().gate()->shown() == BootstrapGate::Shown::pages &&
                 !app.session()->pendingSetup;
        },
        kBootstrapMs));
    EXPECT_EQ(app.location(), "/");
    businessId = app.session()->business->id;
    auto db = app.container().read(databaseProvider);
    // Gives the first column of the first row, whatever its name, so each query must select a
    // single value.
    const auto one = [&](const std::string& sql) { return db->query(sql).at(0).begin()->second; };
    // Joined into one string to check three columns at once; in SQL a null in one of them makes
    // the whole null and fails the comparison.
    EXPECT_EQ(one("SELECT name || ' ' || state_code || ' ' || gst_mode FROM business"),
              SqlValue(std::string("Test Shop 27 regular")));
    EXPECT_EQ(one("SELECT count(*) FROM tax_components"), SqlValue(std::int64_t{19}));
    EXPECT_EQ(one("SELECT count(*) FROM items"), SqlValue(std::int64_t{14}));
    EXPECT_EQ(one("SELECT count(*) FROM parties"), SqlValue(std::int64_t{6}));
    // SQLite answers a comparison with the integer 1 or 0, hence the 1 for "more than 30".
    EXPECT_EQ(one("SELECT count(*) > 30 FROM invoices"), SqlValue(std::int64_t{1}));
    outbox = std::get<std::int64_t>(one("SELECT count(*) FROM outbox"));
  }
  EXPECT_TRUE(computer.server->calls().empty());  // nothing was sent anywhere

  TestApp again(computer, false);
  ASSERT_TRUE(again.waitFor("/lock"));
  // The sample's owner gets no id known to the test, so it is read from the session to name the
  // button.
  const std::string owner = again.session()->users.at(0).id;
  ASSERT_TRUE(again.click(QString::fromStdString("lock-person-" + owner)));
  ASSERT_TRUE(again.waitFor("/"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return again.shell().gate()->shown() == BootstrapGate::Shown::pages; }, kBootstrapMs));
  EXPECT_EQ(again.session()->business->id, businessId);
  // The restart applied neither the defaults nor the sample again.
  auto db = again.container().read(databaseProvider);
  EXPECT_EQ(db->query("SELECT count(*) AS n FROM outbox").at(0).at("n"), SqlValue(outbox));
  EXPECT_TRUE(computer.server->calls().empty());
}

// The backup of a shop whose computer was lost: its business row, a party, made on its
// device "dev-7" in the series "C", sealed with "pw".
Bytes lostComputersBackup(const std::string& businessId) {
  // A folder apart from the test computer's, removed on return; only the sealed bytes reach the
  // test.
  TemporaryFolder lost;
  const FolderPaths paths(lost.path());
  const auto db = openBusinessDatabase(paths, businessId);
  db->execute("INSERT INTO business (id, name) VALUES (?, 'Shree Medical Store')", {businessId});
  db->execute("INSERT INTO parties (id, name) VALUES ('p1', 'Asha')");
  const ManualClock clock(1'741'150'800'000);
  // The device "dev-7" and the series "C" travel inside the backup, and the restored session is
  // expected to carry both.
  Bytes bytes =
      BackupService::make(*db, "dev-7", "install-0", "pw", "C", {clock, paths.temporary(), 1000});
  db->close();
  return bytes;
}

// Takes the place of the file chooser; the bytes are captured by copy, so each pick hands over the
// same backup.
Override pickedBackup(Bytes bytes) {
  return overrideWithValue(pickBackupFileProvider, PickBackupFile([bytes] {
                             return std::optional<BackupSource>(BackupSource(bytes));
                           }));
}

// Types the password into the backup's password dialog and confirms the restore.
void typePasswordAndConfirm(TestApp& app) {
  QLineEdit* password = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (password = app.find<QLineEdit>("password")); }));
  password->setText("pw");
  ASSERT_TRUE(app.click("restore"));  // the password's
  // Both dialogs name their button "restore". Without waiting for the second dialog, the next
  // click could land on the first one's button again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.find<QDialog>("restoreConfirmTitle"); }, 20000));
  ASSERT_TRUE(app.click("restore"));  // the question's
}

std::string partyName(TestApp& app) {
  const auto db = app.container().read(databaseProvider);
  return std::get<std::string>(db->query("SELECT name FROM parties").at(0).at("name"));
}

TEST(StartUp, ABackupComesBackOnAComputerWithoutAServerAsItsOwnBusiness) {
  TestComputer computer;
  TestApp app(computer, /*withServer=*/false, {pickedBackup(lostComputersBackup(kShopId))});
  ASSERT_TRUE(app.waitFor("/login"));
  app.window().menuBar()->findChild<QAction*>("try-test-copy")->trigger();
  ASSERT_TRUE(app.waitFor("/test-copy"));
  ASSERT_TRUE(app.click("test-copy-restore"));
  typePasswordAndConfirm(app);

  ASSERT_TRUE(app.waitFor("/", 20000));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return app.shell().gate()->shown() == BootstrapGate::Shown::pages; }, 20000));
  const ActiveBusiness business = *app.session()->business;
  // The id and name come from the backup's business row, "dev-7" and "C" from what it was sealed
  // with.
  EXPECT_EQ(business, (ActiveBusiness{kShopId, "Shree Medical Store", "dev-7", true, "C"}));
  EXPECT_TRUE(computer.bootstrap->preparedSetups().empty());  // its data came with it
  EXPECT_EQ(partyName(app), "Asha");
  // No server will ever clear the restore mark: bills can be made at once.
  EXPECT_FALSE(waitingForRestoreSync(*app.container().read(databaseProvider)));
  EXPECT_TRUE(computer.server->calls().empty());
}

TEST(StartUp, ABackupComesBackOnTheStartPageInThePlaceOfItsComputer) {
  TestComputer computer;
  // The account already owns a business with the backup's id, so the restore takes that business's
  // place, unlike in the test above.
  computer.server->businessesList = Json::array({Json{{"id", kShopId},
                                                      {"name", "Shree Medical Store"},
                                                      {"role", "owner"},
                                                      {"rights", {"billing"}},
                                                      {"view_rights", Json::array()},
                                                      {"device", nullptr}}});
  TestApp app(computer, /*withServer=*/true, {pickedBackup(lostComputersBackup(kShopId))});
  ASSERT_TRUE(app.waitFor("/login"));
  app.container()
      .notifier(sessionProvider)
      .call<void>(
          [](SessionService& s) {
            // Signing in comes first, as the PIN is set for the person signed in. A failed ASSERT
            // in the second function leaves only that function; the wait for "/start" is what then
            // stops the test.
            s.verifyOtp("+919812345678", "123456");
            s.setPin("1234");
          },
          [](BackgroundResult<void>& r) { ASSERT_TRUE(r.ok()); });
  ASSERT_TRUE(app.waitFor("/start", 10000));
  ASSERT_TRUE(app.click("start-restore"));
  typePasswordAndConfirm(app);
  // The code the server sent, filled in as the server told it back.
  ASSERT_TRUE(app.click("takeOverButton", 20000));

  ASSERT_TRUE(app.waitFor("/", 20000));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return app.shell().gate()->shown() == BootstrapGate::Shown::pages; }, 20000));
  // Kept in a local so that begin() and end() belong to the same list.
  const auto calls = computer.server->calls();
  const auto takeOver = std::find_if(calls.begin(), calls.end(),
                                     [](const auto& c) { return c.name == "devices/take-over"; });
  ASSERT_NE(takeOver, calls.end());
  EXPECT_EQ(takeOver->body["device_id"], "dev-7");
  EXPECT_EQ(app.session()->business->id, kShopId);
  EXPECT_EQ(partyName(app), "Asha");
  // The first complete sync brings back what was sent after the backup.
  EXPECT_TRUE(waitingForRestoreSync(*app.container().read(databaseProvider)));
}

TEST(StartUp, TestCopyRouteIsRefusedWhileSomebodyIsSignedIn) {
  TestComputer computer;
  signedInEarlier(computer);
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/lock"));
  app.window().menuBar()->findChild<QAction*>("try-test-copy")->trigger();
  EXPECT_EQ(app.location(), "/lock");
  // find() also sees hidden widgets, so null means the page does not exist, not merely that it is
  // covered.
  EXPECT_EQ(app.find("test-copy-screen"), nullptr);
  EXPECT_EQ(app.session()->users.at(0).id, "u-1");
}

TEST(StartUp, BootstrapFailureOffersTryAgainAndTheWayBackWithTheSetupKept) {
  TestComputer computer;
  signedInEarlier(computer, Json{{"business_id", kShopId},
                                 {"name", "Asha Stores"},
                                 {"gst_mode", "none"},
                                 {"sample_data", true}});
  // With "sample_data" set the bootstrap goes on to addSampleData, which throws while this is
  // true.
  computer.bootstrap->failSample = true;
  TestApp app(computer);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return app.shell().gate()->shown() == BootstrapGate::Shown::error; }));
  ASSERT_TRUE(app.click("bootstrap-retry"));
  // The first error may still be on show right after the click, so the gate alone proves nothing.
  // Each attempt records its setup before the sample step throws: one after the start, two after
  // the retry.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return app.shell().gate()->shown() == BootstrapGate::Shown::error &&
           computer.bootstrap->preparedSetups().size() == 2;
  }));
  ASSERT_TRUE(app.click("bootstrap-your-businesses"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app.session()->business; }));
  EXPECT_TRUE(app.session()->pendingSetup);
  EXPECT_EQ(app.shell().gate()->shown(), BootstrapGate::Shown::pages);
}

TEST(StartUp, BusinessClockStartsPastStoredStampsAndKeepsItsLatestInThePreferences) {
  TestComputer computer;
  signedInEarlier(computer);
  const std::string future = "0004102444800000-0005-z";  // a stamp of the year 2100
  {
    TestApp app(computer);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return app.shell().gate()->shown() == BootstrapGate::Shown::pages &&
             app.location() == "/lock";
    }));
    auto db = app.container().read(databaseProvider);
    // Planted in the file directly, behind the running clock's back; only the next run can find it
    // while starting its clock.
    db->execute("UPDATE business SET hlc = ?", {future});
  }
  TestApp app(computer);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return app.shell().gate()->shown() == BootstrapGate::Shown::pages && app.location() == "/lock";
  }));
  auto hlc = app.container().read(hlcProvider);
  const std::string stamp = hlc->next();
  // Stamps compare as text. This device's node "a" sorts before "z", so repeating the stored time
  // and count 0005 would give a smaller stamp; the clock must raise the count or the time.
  EXPECT_GT(stamp, future);
  EXPECT_EQ(hlc->node(), "a");
  auto db = app.container().read(databaseProvider);
  db->execute("UPDATE business SET hlc = ?", {stamp});  // a commit after recording
  // Nothing here writes the preference itself; it follows from the commit above, possibly later,
  // so it is polled.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return computer.prefs->getString(clockPreferenceKey(kShopId)) == stamp; }));
}

}  // namespace
}  // namespace morvane
