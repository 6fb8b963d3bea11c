// Restoring a backup made on another computer of the shop, with the fake server over real
// HTTP: the code is asked for the signed-in person's phone, the dialog starts with the code
// the server told back, the server moves this computer into the old computer's place, and
// the restored business then syncs as that computer. A wrong code replaces nothing. A
// restore while a sync is under way waits for it, so the restored rows and cursor are the
// backup's and the first sync brings back everything sent since.
// Before any Qt header: Qt's "emit" keyword would clash with the engine's names.
#include "data/sync/sync_engine.h"

#include "app/business/business_test_env.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "app/business/repository_provider.h"
#include "app/business/sync_providers.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "data/backup/backup_file.h"
#include "data/backup/restore.h"
#include "data/session/api_session_server.h"
#include "data/session/session_service.h"
#include "features/documents/stand_in_router.h"
#include "features/settings/backup_page_steps.h"
#include "features/settings/backup_screen.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/fake_server/fake_server.h"
#include "support/qt/dialog_answerer.h"

namespace morvane::business_test {
namespace {

using Json = FakeServer::Json;
using namespace std::chrono_literals;

constexpr const char* kPhone = "+919000000001";

// The session's calls over a client of their own, so that the session's token never
// changes under the test's other calls.
struct SessionCalls {
  explicit SessionCalls(const std::string& url) : client(testClient(url)), server(*client) {}
  std::shared_ptr<ApiClient> client;
  ApiSessionServer server;
};

// This computer, signed in as the shop's owner with the server and unlocked; the shop
// has an old computer there, on which the backup under test was made.
class BackupTakeOverTest : public ::testing::Test {
 protected:
  FakeServer server;
  FakeServer::Seat seat = server.addSeat(kShopA, kPhone);
  std::shared_ptr<ApiClient> api = testClient(server.baseUrl());
  std::shared_ptr<SessionCalls> calls = std::make_shared<SessionCalls>(server.baseUrl());
  Json oldComputer;
  std::shared_ptr<std::optional<Bytes>> file = std::make_shared<std::optional<Bytes>>();
  FileRecorder files;
  std::shared_ptr<Router> router = standInRouter({"/", "/settings/backup"});
  BusinessEnv env{
      sessionWith({}, "", std::nullopt),
      {overrideWith(sessionProvider,
                    AsyncNotifierProvider<SessionNotifier>(
                        "sessionProvider", [] { return std::make_unique<SessionNotifier>(); })),
       overrideWithValue(apiProvider, std::shared_ptr<SessionServer>(calls, &calls->server)),
       BusinessEnv::withServer(api),
       overrideWithValue(pickBackupFileProvider,
                         PickBackupFile([f = file]() -> std::optional<BackupSource> {
                           if (!*f) return std::nullopt;
                           return BackupSource(**f);
                         })),
       overrideWithValue(fileServicesProvider, files.services()),
       overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  void SetUp() override {
    api->setToken(seat.token);
    const std::vector<std::string> rights = {"owner", "billing", "users", "settings"};
    server.setRights(kShopA, seat.userId, Json(rights));
    oldComputer = api->joinBusiness(kShopA, "Old counter", "linux")["device"];
    DeviceUser owner;
    owner.id = seat.userId;
    owner.phone = kPhone;
    owner.token = seat.token;
    owner.name = "Asha";
    owner.pinSalt = DeviceUser::newSalt();
    owner.pinHash = DeviceUser::hashPin("1234", owner.pinSalt);
    owner.rights[kShopA] = rights;
    c.read(sessionStoreProvider)
        ->save(sessionWith({owner}, owner.id,
                           ActiveBusiness{kShopA, "Shop A", seat.deviceId, true, seat.seriesCode}));
    ASSERT_TRUE(env.waitFor([&] { return loadedSession(c.read(sessionProvider)).has_value(); }));
    bool unlocked = false;
    c.notifier(sessionProvider)
        .call<void>([id = owner.id](SessionService& s) { s.unlock(id, "1234"); },
                    [&unlocked](BackgroundResult<void>& r) { unlocked = r.ok(); });
    ASSERT_TRUE(env.waitFor([&] {
      const auto s = loadedSession(c.read(sessionProvider));
      return unlocked && s && !s->locked;
    }));
    ASSERT_TRUE(env.ready());
    page.resize(900, 700);
    page.show();
  }

  std::string oldId() const { return oldComputer["id"].get<std::string>(); }
  std::string oldSeries() const { return oldComputer["series_code"].get<std::string>(); }
  std::shared_ptr<AppDatabase> db() { return c.read(databaseProvider); }
  // This business's data as it is now, in a backup made on the old computer.
  Bytes backupOfTheOldComputer() {
    BackupHeader header;
    header.businessId = kShopA;
    header.businessName = "Shop A";
    header.deviceId = oldId();
    header.seriesCode = oldSeries();
    header.schemaVersion = BackupFile::kSchemaVersion;
    header.appVersion = std::string(BackupFile::kAppVersionName);
    return BackupFile::seal(header, BackupFile::snapshot(*db(), env.folder()), "secret1", 1000);
  }
  BackupScreen* open() { return openBackupScreen(c, page); }
  std::int64_t count(const std::string& sql) {
    const auto rows = db()->query(sql);
    return std::get<std::int64_t>(rows.front().begin()->second);
  }
  std::string deviceOfSession() {
    const auto s = loadedSession(c.read(sessionProvider));
    return s && s->business ? s->business->deviceId : std::string();
  }
  // One party made on another counter of the shop, pushed to the server's log.
  void partyFromAnotherCounter(FakeServer::Seat& other, const std::string& id, int n) {
    auto client = testClient(server.baseUrl());
    client->setToken(other.token);
    client->push(ApiTenant{kShopA, other.deviceId},
                 Json::array({{{"op_id", "op-" + id},
                               {"entity", "party"},
                               {"entity_id", id},
                               {"op_type", "create"},
                               {"payload", {{"name", "Party " + id}}},
                               {"hlc", "000000000000" + std::to_string(n) + "-0000-b"},
                               {"user_id", other.userId}}}));
  }
};

TEST_F(BackupTakeOverTest, TheOldComputersPlaceIsTakenWithTheCodeAndTheBusinessSyncsAsIt) {
  c.read(repositoryProvider)->createBill({soap()});
  *file = backupOfTheOldComputer();
  // A row the backup does not hold, written here only (no operation records it).
  db()->execute("INSERT INTO parties (id, name) VALUES ('local', 'Only here')");
  auto* screen = open();
  server.clearRequests();

  QString prefilled;
  DialogAnswerer answerer;
  answerer.then(typePassword("secret1"))
      .then(DialogAnswerer::click("restore"))
      .then([&prefilled](QDialog& dialog) {
        prefilled = dialog.findChild<QLineEdit*>("code")->text();
        dialog.findChild<QPushButton*>("takeOverButton")->click();
      });
  screen->restore();
  ASSERT_TRUE(answerer.waitAnswered(20000));
  EXPECT_EQ(answerer.shown(),
            (QStringList{"backupPasswordAsk", "restoreConfirmTitle", "takeOverTitle"}));
  EXPECT_EQ(prefilled.toStdString(), server.otpCode()) << "the code the server told back";
  const auto asked = server.requestsTo("POST", "/auth/otp/request");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].json()["phone"], kPhone);

  ASSERT_TRUE(env.waitFor(
      [&] {
        return MessageBar::of(screen)->currentText() ==
               "Restored. Syncing now: bills can be made again once it finishes.";
      },
      20000))
      << MessageBar::of(screen)->currentText().toStdString();
  const auto takeOvers = server.requestsTo("POST", "/devices/take-over");
  ASSERT_EQ(takeOvers.size(), 1u);
  EXPECT_EQ(takeOvers[0].json()["device_id"], oldId());
  EXPECT_EQ(takeOvers[0].json()["code"], server.otpCode());
  EXPECT_EQ(deviceOfSession(), oldId());
  EXPECT_EQ(loadedSession(c.read(sessionProvider))->business->seriesCode, oldSeries());
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE id = 'local'"), 0);

  // The sync after the restore runs as the old computer, asks for its own operations too,
  // and ends the wait; bills are then made in the old computer's series.
  ASSERT_TRUE(env.waitFor([&] { return !waitingForRestoreSync(*db()); }, 20000));
  const auto pulls = server.requestsTo("GET", "/sync/pull");
  ASSERT_FALSE(pulls.empty());
  EXPECT_EQ(pulls.back().header("x-device-id").value_or(""), oldId());
  EXPECT_NE(pulls.back().query.find("include_own=1"), std::string::npos);
  EXPECT_EQ(count("SELECT count(*) FROM invoices WHERE status = 'final'"), 1);
  const std::string next = c.read(repositoryProvider)->createBill({soap()});
  EXPECT_EQ(count("SELECT count(*) FROM invoices WHERE status = 'final'"), 2);
  const auto rows = db()->query(
      "SELECT s.prefix AS v FROM invoices i JOIN invoice_series s ON s.id = i.series_id "
      "WHERE i.id = ?",
      {next});
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(std::get<std::string>(rows.front().begin()->second).find(oldSeries()),
            std::string::npos);
}

TEST_F(BackupTakeOverTest, AWrongCodeIsToldAndReplacesNothing) {
  auto repository = c.read(repositoryProvider);
  const std::string bill = repository->createBill({soap()});
  *file = backupOfTheOldComputer();
  repository->deleteBill(bill);
  server.setOtpCode("424242", false);  // the server tells no code back
  auto* screen = open();

  QString prefilled = "unset";
  DialogAnswerer answerer;
  answerer.then(typePassword("secret1"))
      .then(DialogAnswerer::click("restore"))
      .then([&prefilled](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>("code");
        prefilled = field->text();
        field->setText("111111");
        dialog.findChild<QPushButton*>("takeOverButton")->click();
      });
  screen->restore();
  ASSERT_TRUE(answerer.waitAnswered(20000));
  EXPECT_EQ(prefilled, "");
  ASSERT_TRUE(env.waitFor([&] { return !MessageBar::of(screen)->currentText().isEmpty(); }, 20000));
  EXPECT_EQ(MessageBar::of(screen)->currentText(), "The code is not right");
  EXPECT_EQ(server.requestsTo("POST", "/devices/take-over").size(), 1u);
  EXPECT_EQ(deviceOfSession(), seat.deviceId);
  EXPECT_EQ(count("SELECT count(*) FROM invoices WHERE status = 'final'"), 0);
  EXPECT_FALSE(waitingForRestoreSync(*db()));
}

// The sync of this computer is still waiting for its page when the restore begins, and
// the take-over then makes a new engine for the old computer's device, whose first run
// starts at once. The restore waits for both runs, so nothing is left half-applied: what
// it leaves is the backup's (its rows, its cursor and the mark). The first sync after it
// meets a busy server and the mark stays; the retry then brings back both parties sent
// since the backup, the one pulled before the restore too.
TEST_F(BackupTakeOverTest, ARestoreWhileASyncRunsWaitsForItAndSyncsEverythingAfterwards) {
  FakeServer::Seat other = server.addSeat(kShopA, "+919000000002");
  *file = backupOfTheOldComputer();
  partyFromAnotherCounter(other, "p1", 1);
  auto engine = c.read(syncEngineProvider);
  engine->syncNow().get();
  ASSERT_EQ(count("SELECT count(*) FROM parties"), 1);
  partyFromAnotherCounter(other, "p2", 2);
  auto* screen = open();

  // This engine's page comes late; the new engine's first page comes at once, and the
  // page of the sync after the restore meets a busy server.
  const std::size_t pullsBefore = server.requestsTo("GET", "/sync/pull").size();
  server.failNext("GET", "/sync/pull", FakeServer::delay(4000ms));
  server.failNext("GET", "/sync/pull", FakeServer::delay(0ms));
  server.failNext("GET", "/sync/pull", FakeServer::answer(500, Json{{"message", "Busy"}}));
  const std::shared_future<void> running = engine->syncNow();
  ASSERT_TRUE(
      env.waitFor([&] { return server.requestsTo("GET", "/sync/pull").size() > pullsBefore; }));

  DialogAnswerer answerer;
  answerer.then(typePassword("secret1"))
      .then(DialogAnswerer::click("restore"))
      .then(DialogAnswerer::click("takeOverButton"));
  screen->restore();
  ASSERT_TRUE(answerer.waitAnswered(20000));
  ASSERT_TRUE(env.waitFor(
      [&] {
        return MessageBar::of(screen)->currentText() ==
               "Restored. Syncing now: bills can be made again once it finishes.";
      },
      30000))
      << MessageBar::of(screen)->currentText().toStdString();
  running.wait();
  ASSERT_TRUE(env.waitFor(
      [&] {
        return server.requestsTo("GET", "/sync/pull").size() >= pullsBefore + 3 &&
               c.read(syncEngineProvider)->status().phase == SyncPhase::error;
      },
      30000));
  EXPECT_TRUE(waitingForRestoreSync(*db()));

  env.scheduler().advance(10s);  // the retry
  ASSERT_TRUE(env.waitFor([&] { return !waitingForRestoreSync(*db()); }, 30000));
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 2);

  // The second touch: another party from that counter arrives with the next sync.
  partyFromAnotherCounter(other, "p3", 3);
  c.read(syncEngineProvider)->syncNow().get();
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 3);
}

}  // namespace
}  // namespace morvane::business_test
