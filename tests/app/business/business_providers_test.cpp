// The open business's long-lived objects: what replaces them and what leaves them be,
// the sync engine with the fake server, the firms a person sees and the GST mode of a
// firm.
#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/business/sync_providers.h"
#include "app/jobs/background_jobs.h"
#include "app/jobs/version_notice.h"
#include "business_test_env.h"
#include "support/fake_server/fake_server.h"

#include <future>
#include <thread>

namespace morvane::business_test {
namespace {

// Opens databases as the real steps do and notes, at each opening, whether the previous
// business's database was closed and how many timers were still set.
class WatchedOpening : public DefaultBusinessBootstrap {
 public:
  explicit WatchedOpening(std::shared_ptr<Paths> paths)
      : DefaultBusinessBootstrap(std::move(paths)) {}
  // The snapshot is taken before the base class opens anything, so it shows what the previous
  // business left behind at that moment. For the first opening there is no earlier database, and
  // previousClosed is noted as true.
  std::shared_ptr<AppDatabase> open(const std::string& businessId) override {
    Opening seen{businessId, last_ ? last_->isClosed() : true, scheduler->pending()};
    openings.push_back(seen);
    last_ = DefaultBusinessBootstrap::open(businessId);
    return last_;
  }
  struct Opening {
    std::string businessId;
    bool previousClosed;
    std::size_t timersSet;
  };
  std::vector<Opening> openings;
  // Read without a null check in open(), so a test must set it before the first database is
  // opened. It can only be set once the BusinessEnv exists, because the environment makes the
  // scheduler.
  ManualScheduler* scheduler = nullptr;

 private:
  // Keeps the last database object alive after the container has let go of it, so that the next
  // opening can still ask it whether it is closed.
  std::shared_ptr<AppDatabase> last_;
};

// Counts by the tenant header alone, so a request that carries no such header is counted for
// neither business.
std::size_t requestsFor(const FakeServer& server, const std::string& businessId) {
  std::size_t n = 0;
  for (const auto& r : server.requests())
    if (r.header("X-Tenant-Id") == businessId) ++n;
  return n;
}

// Runs one container through A, B and back to A. The manual clock shows which timers survive a
// switch, and the tenant header on the fake server's requests shows which engine is still talking.
TEST(BusinessProviders, SwitchingBusinessEndsTheOldDatabaseAndEngineBeforeMakingTheNewOnes) {
  FakeServer server;
  const auto seatA = server.addSeat(kShopA, "9000000001");
  const auto seatB = server.addSeat(kShopB, "9000000001");
  auto api = testClient(server.baseUrl());
  api->setToken(seatB.token);
  const auto user = person("u1", {kShopA, kShopB});
  const auto sessionA = sessionWith({user}, "u1", shop(kShopA, true, seatA.deviceId, "A"));
  const auto sessionB = sessionWith({user}, "u1", shop(kShopB, true, seatB.deviceId, "B"));

  TemporaryFolder files;
  auto opening = std::make_shared<WatchedOpening>(std::make_shared<FolderPaths>(files.path()));
  // BusinessEnv puts these overrides after its own defaults, and the test relies on the later
  // bootstrap override taking the place of the default one.
  BusinessEnv env(sessionA, {BusinessEnv::withServer(api),
                             overrideWithValue(businessBootstrapProvider,
                                               std::shared_ptr<BusinessBootstrap>(opening))});
  ManualScheduler& scheduler = env.scheduler();
  // Has to come before anything reads the database, since the first opening already looks at the
  // timers through this pointer.
  opening->scheduler = &scheduler;
  auto& c = env.container();

  ASSERT_TRUE(env.ready());
  auto engineA = c.read(syncEngineProvider);
  EXPECT_EQ(c.read(syncPauseProvider).get(),
            static_cast<SyncPause*>(c.read(syncGateProvider).get()))
      << "a restore pauses the database's gate, which every engine on it runs through";
  auto databaseA = c.read(databaseProvider);
  // Waits for a first completed sync, so that the engine for A is known to be at work before it is
  // replaced.
  ASSERT_TRUE(env.waitFor([&] {
    const auto status = c.read(syncStatusProvider);
    return status.hasValue() && status.value().lastSynced.has_value();
  }));
  // Without a timer set here, the zero expected right after the switch would prove nothing.
  EXPECT_GT(scheduler.pending(), 0u);

  env.publish(sessionB);
  // The event loop has not turned since the new session was published, so the old timers must have
  // been cancelled within publish() itself and not by a later delivery.
  EXPECT_EQ(scheduler.pending(), 0u);
  // The baseline for the last check on A: whatever the old engine had sent by the switch is
  // allowed, and one request more would break the equality below.
  const std::size_t askedForA = requestsFor(server, kShopA);

  ASSERT_TRUE(env.ready());
  EXPECT_TRUE(env.waitFor([&] { return databaseA->isClosed(); })) << "closed off the UI thread";
  auto engineB = c.read(syncEngineProvider);
  // One opening for A and one for B. A third would mean that a database was opened twice for the
  // same visit to a business.
  ASSERT_EQ(opening->openings.size(), 2u);
  EXPECT_EQ(opening->openings[1].businessId, kShopB);
  EXPECT_EQ(opening->openings[1].timersSet, 0u);
  EXPECT_NE(engineA, engineB);
  ASSERT_TRUE(env.waitFor([&] {
    const auto status = c.read(syncStatusProvider);
    return status.hasValue() && status.value().lastSynced.has_value();
  }));
  // Moves the manual clock far enough for the periodic sync to come round. B's engine has to send
  // something, while a timer left over from A would show up as a request under A's id.
  scheduler.advance(std::chrono::minutes(3));
  ASSERT_TRUE(env.waitFor([&] { return requestsFor(server, kShopB) > 0u; }));
  env.settle(300);  // room for a request for the business left behind
  EXPECT_EQ(requestsFor(server, kShopA), askedForA);

  // And back: the first business's database opens afresh with a new engine.
  env.publish(sessionA);
  // The test still holds databaseA, so a different pointer here means a new object and not the old
  // address used again.
  auto databaseAgain = c.read(databaseProvider);
  EXPECT_NE(databaseAgain, databaseA);
  EXPECT_FALSE(databaseAgain->isClosed());
  ASSERT_TRUE(env.ready());
  EXPECT_NE(c.read(syncEngineProvider), engineA);
}

// The environment is built without withServer(), so there is no client. Reading the engine throws,
// while the status provider turns the same situation into an error value that a screen can show.
TEST(BusinessProviders, ABusinessWithoutAServerHasNoSyncEngine) {
  BusinessEnv env(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)));
  auto& c = env.container();
  EXPECT_THROW(c.read(syncEngineProvider), SyncUnavailable);
  EXPECT_TRUE(c.read(syncStatusProvider).hasError());
  const auto pause = c.read(syncPauseProvider);  // a restore still has one to hold
  ASSERT_NE(pause, nullptr);
  // Holding and releasing the pause must work with no engine behind it, and the release must not
  // set a timer, which the check below confirms.
  pause->pause();
  pause->resume();
  EXPECT_EQ(env.scheduler().pending(), 0u);
}

// Here the server client exists but neither it nor the person has a token. Every route that might
// reach the server is then exercised: the jobs, a new bill, the sync periods and the version
// notice.
TEST(BusinessProviders, ATestCopyTalksToNoServerEvenInABuildWithOne) {
  FakeServer server;
  auto api = testClient(server.baseUrl());
  api->setToken("");
  DeviceUser owner = person("owner", {kShopA});
  // person() fills in a token by default, so it has to be cleared for this person to count as not
  // signed in with the server.
  owner.token.clear();
  BusinessEnv env(sessionWith({owner}, "owner", shop(kShopA)), {BusinessEnv::withServer(api)});
  auto& c = env.container();
  ASSERT_TRUE(env.ready());
  BackgroundJobs jobs(c);
  jobs.start();
  BillLine line;
  line.name = "Soap";
  line.unit = "pcs";
  line.qtyMilli = 1000;
  line.unitPricePaise = 3800;
  // Saving a bill gives the outbox something it could send, so the silence checked below is not
  // just the silence of an empty outbox.
  c.read(repositoryProvider)->createBill({line});
  env.scheduler().advance(std::chrono::seconds(130));  // two sync periods and the outbox wait
  env.settle(300);
  // Waits for the notice to settle first, because a notice still loading would say nothing about
  // whether the server was asked.
  ASSERT_TRUE(env.waitFor([&] { return !c.read(versionNoticeProvider).isLoading(); }));
  env.settle(200);

  EXPECT_FALSE(c.read(syncAvailableProvider));
  EXPECT_THROW(c.read(syncEngineProvider), SyncUnavailable);
  EXPECT_EQ(c.read(versionNoticeProvider).value(), std::nullopt);
  // Counts all requests and not those of one tenant, so a call without a tenant header would fail
  // the test too.
  EXPECT_EQ(server.requests().size(), 0u);
}

// The old database's worker is kept busy across the switch. The switch must return while that work
// is still held, yet coming back to the same business must not become ready until the old database
// has closed.
TEST(BusinessProviders, SwitchingHandsTheCloseToABackgroundThreadAndReopeningWaitsForIt) {
  const auto user = person("u1", {kShopA, kShopB});
  const auto sessionA = sessionWith({user}, "u1", shop(kShopA));
  BusinessEnv env(sessionA);
  auto& c = env.container();
  ASSERT_TRUE(env.ready());
  auto databaseA = c.read(databaseProvider);

  // A long piece of work queued on the first business's worker, held until the test lets
  // it go (at most 3 s).
  std::promise<void> release;
  // The wait in the worker has a time limit, so a switch that did block would come back after
  // about 3 s with ended already true and fail the check, instead of hanging the test.
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> started{false};
  std::atomic<bool> ended{false};
  // The work is handed in from a second thread so that the test thread stays free to switch
  // business while the work is held.
  std::thread writer([&] {
    databaseA->run([&] {
      started = true;
      released.wait_for(std::chrono::seconds(3));
      ended = true;
    });
  });
  while (!started) std::this_thread::yield();

  env.publish(sessionWith({user}, "u1", shop(kShopB)));
  c.read(databaseProvider);
  EXPECT_FALSE(ended) << "the switch waited for the old business's worker";

  // Back to the first business while its close is still under way: its bootstrap waits.
  env.publish(sessionA);
  // The 1 s spent here is well inside the 3 s the work may be held, so the old worker is still
  // busy when the wait gives up. Becoming ready in that time would mean the database was reopened
  // before its close had finished.
  EXPECT_FALSE(env.waitFor(
      [&] { return c.read(businessReadyProvider) == std::optional<std::string>(kShopA); }, 1000));
  release.set_value();
  // The writer's work uses this function's local variables by reference, so the thread has to end
  // before they go out of scope.
  writer.join();
  ASSERT_TRUE(env.ready());
  EXPECT_TRUE(databaseA->isClosed());
  EXPECT_NE(c.read(databaseProvider), databaseA);
}

TEST(BusinessProviders, TheBootstrapWritesUnderTheBusinesssOwnNumberingLock) {
  // Replaces one bootstrap step with a probe that only keeps the lock it was handed. The move
  // itself is not carried out, and the other steps run as usual.
  struct Capturing : DefaultBusinessBootstrap {
    using DefaultBusinessBootstrap::DefaultBusinessBootstrap;
    void moveGodownShopToFirms(const BootstrapContext& context) override {
      lock = context.numberingLock;
    }
    std::shared_ptr<NumberingLock> lock;
  };
  TemporaryFolder files;
  auto steps = std::make_shared<Capturing>(std::make_shared<FolderPaths>(files.path()));
  BusinessEnv env(
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(businessBootstrapProvider, std::shared_ptr<BusinessBootstrap>(steps))});
  ASSERT_TRUE(env.ready());
  ASSERT_NE(steps->lock, nullptr);
  // Compares the pointers, since it must be the same lock object. Two separate locks would not
  // keep the bootstrap's numbering apart from that of the rest of the business.
  EXPECT_EQ(steps->lock, env.container().read(numberingLockProvider));
}

// A person is signed in but no business is open. Providers that need a database throw, while those
// for rights, grid and current firm fall back to an empty answer, so they can be read at any time.
TEST(BusinessProviders, NothingOfABusinessIsMadeWhileNoneIsOpen) {
  BusinessEnv env(sessionWith({person("u1", {kShopA})}, "u1", std::nullopt));
  auto& c = env.container();
  EXPECT_THROW(c.read(repositoryProvider), SessionStateError);
  EXPECT_THROW(c.read(queriesProvider), SessionStateError);
  EXPECT_FALSE(c.read(canWriteProvider));
  EXPECT_TRUE(c.read(editRightsProvider).empty());
  EXPECT_EQ(c.read(baseGridProvider), UserGrid());
  EXPECT_EQ(c.read(currentFirmIdProvider), std::nullopt);
}

// The members are built in the order written: the people go into the session, the session into the
// environment, and c refers to the environment's container. Moving env above base would use a
// session not yet built.
class RepositoryRebuild : public ::testing::Test {
 protected:
  DeviceUser u1 = person("u1", {kShopA});
  DeviceUser u2 = person("u2", {kShopA});
  Session base = sessionWith({u1, u2}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();

  // Later changes are UPDATE statements that match on the id and would touch nothing without this
  // row. Waiting for the stream keeps its first delivery from being mistaken for a change made by
  // a test.
  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name) VALUES (?, ?)",
                  {std::string(kShopA), std::string("Shop A")});
    ASSERT_TRUE(env.waitFor([&] { return rowLoaded(); }));
  }
  // Two conditions: the stream has delivered something, and what it delivered is a row and not the
  // absence of one.
  bool rowLoaded() {
    const auto row = c.read(businessProvider);
    return row.hasValue() && row.value().has_value();
  }
  // Waits until the business row stream has shown the change.
  void changeRow(const std::string& sql, const std::string& value) {
    // The statement must take the new value first and the id second. The wait accepts the value in
    // either the name or the closed-books date, so it must differ from what both hold already, or
    // the wait ends before the change has arrived.
    c.read(databaseProvider)->execute(sql, {value, std::string(kShopA)});
    ASSERT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      return row.hasValue() && row.value() &&
             (row.value()->name == value || row.value()->booksClosedUntil == value);
    }));
  }
};

// The cases share one environment and build on each other, so their order matters. The record at
// users[1] is u2: changing it while u1 is active must leave the repository alone, and the same
// kind of change must rebuild it once u2 has become active.
TEST_F(RepositoryRebuild, FollowsThePersonAndTheClosedBooksButNothingUnrelated) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool rebuilt;
  };
  const std::vector<Case> cases = {
      {"the language",
       [&] {
         auto s = env.session();
         s.locale = "hi";
         env.publish(s);
       },
       false},
      {"the lock",
       [&] {
         auto s = env.session();
         // Nothing unlocks the session again, so the cases that follow run with it locked.
         s.locked = true;
         env.publish(s);
       },
       false},
      {"another person's rights",
       [&] {
         auto s = env.session();
         // u1 is still the active person here, so these are somebody else's rights.
         s.users[1].rights[kShopA] = {"billing"};
         env.publish(s);
       },
       false},
      {"the business name",
       [&] { changeRow("UPDATE business SET name = ? WHERE id = ?", "Shop A Two"); }, false},
      {"the closed-books date",
       [&] { changeRow("UPDATE business SET books_closed_until = ? WHERE id = ?", "2024-03-31"); },
       true},
      {"the active person",
       [&] {
         auto s = env.session();
         // From this case on u2 is the active person, which is what turns the two edits after it
         // into rebuilds.
         s.activeUserId = "u2";
         env.publish(s);
       },
       true},
      {"the active person's record",
       [&] {
         auto s = env.session();
         s.users[1].name = "Renamed";
         env.publish(s);
       },
       true},
      {"the active person's rights",
       [&] {
         auto s = env.session();
         s.users[1].rights[kShopA] = {"billing", "stock"};
         env.publish(s);
       },
       true},
  };
  for (const auto& k : cases) {
    // Holding the old repository while the new one is read lets the two pointers be compared
    // reliably.
    const auto before = c.read(repositoryProvider);
    k.change();
    const auto after = c.read(repositoryProvider);
    EXPECT_EQ(before != after, k.rebuilt) << k.what;
  }
}

TEST_F(RepositoryRebuild, StampsTheActivePersonAndSharesTheClockAndLock) {
  const auto first = c.read(repositoryProvider);
  auto s = env.session();
  s.activeUserId = "u2";
  env.publish(s);
  const auto second = c.read(repositoryProvider);
  ASSERT_NE(first, second);
  // Nothing else may take a stamp between this line and the comparison with the clock, or latest()
  // would have moved past the stamp of this operation.
  const SyncOp op = second->op("party", "create", "p1", Payload{{"name", "Ravi"}});
  EXPECT_EQ(op.userId, std::optional<std::string>("u2"));
  // One clock for the business: the stamp is the one the shared clock gave last.
  EXPECT_EQ(c.read(hlcProvider)->latest(), std::optional<std::string>(op.hlc));
}

class Firms : public RepositoryRebuild {
 protected:
  std::string first = firstFirmId(kShopA);
  // The arguments follow the column order of the statement: id, name, active flag, GSTIN. A
  // missing GSTIN is stored as SQL NULL and not as empty text.
  void addFirm(const std::string& id, const std::string& name,
               std::optional<std::string> gstin = std::nullopt, bool active = true) {
    SqlArgs args{id, name, active ? std::int64_t{1} : std::int64_t{0}};
    args.push_back(gstin ? SqlValue(*gstin) : SqlValue(std::monostate{}));
    c.read(databaseProvider)
        ->execute("INSERT INTO firms (id, name, is_active, gstin) VALUES (?, ?, ?, ?)", args);
  }
  // The two lists arrive separately, so both must have the expected size. The first counts closed
  // firms too: three firms with one inactive are waited for as (3, 2).
  void waitForFirms(std::size_t all, std::size_t active) {
    ASSERT_TRUE(env.waitFor([&] {
      const auto every = c.read(allFirmsProvider);
      const auto inUse = c.read(firmsProvider);
      return every.hasValue() && every.value().size() == all && inUse.hasValue() &&
             inUse.value().size() == active;
    }));
  }
  void setMultiFirm(bool on) {
    c.read(databaseProvider)
        ->execute("UPDATE business SET multi_firm = ? WHERE id = ?",
                  {std::int64_t{on ? 1 : 0}, std::string(kShopA)});
    ASSERT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      return row.hasValue() && row.value() && row.value()->multiFirm == on;
    }));
  }
  // Replaces the grid of users[0], which is u1, in shop A. It goes through the session and not the
  // database, so there is no row stream to wait for.
  void allowFirms(std::optional<std::vector<std::string>> firms) {
    auto s = env.session();
    s.users[0].grids[kShopA] = UserGrid(std::nullopt, "all", std::move(firms), {});
    env.publish(s);
  }
};

TEST_F(Firms, CurrentFirmAndHomeFilterFollowTheCounterFirmTheGridAndTheViewAllFlag) {
  addFirm(first, "Main");
  addFirm("f2", "Second");
  addFirm("f3", "Closed", std::nullopt, false);
  waitForFirms(3, 2);
  c.notifier(counterFirmProvider).set(std::string("f2"));

  EXPECT_EQ(c.read(currentFirmIdProvider), std::nullopt) << "multi_firm off";
  setMultiFirm(true);
  EXPECT_EQ(c.read(currentFirmIdProvider), std::optional<std::string>("f2"));
  EXPECT_EQ(c.read(homeFirmProvider), std::optional<std::string>("firm:f2"));

  c.notifier(counterFirmProvider).set(std::string("f3"));
  EXPECT_EQ(c.read(currentFirmIdProvider), std::optional<std::string>(first)) << "inactive";
  // The first firm's filter starts with firm1: where another firm's starts with firm:, so the two
  // forms are not interchangeable.
  EXPECT_EQ(c.read(homeFirmProvider), std::optional<std::string>("firm1:" + first));

  c.notifier(firmViewAllProvider).set(true);
  EXPECT_EQ(c.read(homeFirmProvider), std::nullopt);
  c.notifier(firmViewAllProvider).set(false);

  // Only f2 is allowed now. The counter is then set to the first firm, which is active but not
  // allowed, so the choice falls to f2.
  allowFirms(std::vector<std::string>{"f2"});
  c.notifier(counterFirmProvider).set(first);
  EXPECT_EQ(c.read(currentFirmIdProvider), std::optional<std::string>("f2")) << "not allowed";
  EXPECT_EQ(c.read(homeFirmProvider), std::nullopt) << "one allowed firm";
  EXPECT_EQ(c.read(gridProvider).firmIds(), std::optional<std::vector<std::string>>({"f2"}));

  // The only allowed id matches no firm, so there is nothing to fall back to and the current firm
  // is empty.
  allowFirms(std::vector<std::string>{"nowhere"});
  EXPECT_EQ(c.read(currentFirmIdProvider), std::nullopt);
}

TEST_F(Firms, CounterFirmAndViewAllAreKeptPerBusiness) {
  c.notifier(counterFirmProvider).set(std::string("f2"));
  c.notifier(firmViewAllProvider).set(true);
  EXPECT_EQ(env.preferences().getString(counterFirmKey(kShopA)), std::optional<std::string>("f2"));

  // Shop B has no stored choice, so it starts with no counter firm and with view-all off, not with
  // what shop A had.
  env.publish(sessionWith({u1}, "u1", shop(kShopB)));
  EXPECT_EQ(c.read(counterFirmProvider).value(), std::nullopt);
  EXPECT_FALSE(c.read(firmViewAllProvider).value());

  env.publish(base);
  EXPECT_EQ(c.read(counterFirmProvider).value(), std::optional<std::string>("f2"));
  EXPECT_TRUE(c.read(firmViewAllProvider).value());
  // Setting no firm removes the stored key instead of writing an empty value.
  c.notifier(counterFirmProvider).set(std::nullopt);
  EXPECT_FALSE(env.preferences().contains(counterFirmKey(kShopA)));
}

TEST_F(Firms, AFirmWithoutAGstinBillsWithoutGst) {
  c.read(databaseProvider)
      ->execute("UPDATE business SET gst_mode = 'regular' WHERE id = ?", {std::string(kShopA)});
  // Asked without a firm, the provider gives the business's own mode. Waiting for it makes sure
  // the update has arrived before firms are compared with it.
  ASSERT_TRUE(
      env.waitFor([&] { return c.read(firmGstModeProvider(std::nullopt)) == GstMode::regular; }));
  addFirm(first, "Main", "07AAAAA0000A1Z5");
  addFirm("f2", "Unregistered");
  waitForFirms(2, 2);
  EXPECT_EQ(c.read(firmGstModeProvider(first)), GstMode::regular);
  EXPECT_EQ(c.read(firmGstModeProvider(std::string("f2"))), GstMode::none);
  // An id that matches no firm gets the business's mode, unlike f2, which is known and has no
  // GSTIN.
  EXPECT_EQ(c.read(firmGstModeProvider(std::string("unknown"))), GstMode::regular);
}

}  // namespace
}  // namespace morvane::business_test
