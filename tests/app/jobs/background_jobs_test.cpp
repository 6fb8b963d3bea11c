// The background jobs on a manual clock: when the repeat-bill maker and the automatic
// backup run, that neither runs twice at once, what they keep and log, and the version
// notice read from the fake server.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/jobs/auto_backup.h"
#include "app/jobs/background_jobs.h"
#include "app/jobs/backup_providers.h"
#include "app/jobs/repeat_maker.h"
#include "app/jobs/version_notice.h"
#include "app/session/session_services.h"
#include "support/fake_server/fake_server.h"

namespace morvane::business_test {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// A stand-in for the repository's maker: counts its runs, can be held, and makes the
// ids given for each run in turn (or fails).
struct FakeMaker {
  // The counters and switches are atomic because the maker runs on a background thread while the
  // test reads and sets them.
  std::atomic<int> runs{0};
  std::atomic<bool> hold{false};
  std::atomic<bool> fail{false};
  std::mutex mutex;
  std::vector<std::vector<std::string>> batches;

  // The returned function keeps a bare pointer to this object, so the maker must outlive the
  // environment that runs it. The fixture declares it first for that reason.
  RepeatBillsRun seam() {
    return [this](BillingRepository&) {
      // The run is counted on entry, before it can be held or fail. The old count picks the batch:
      // the first run takes batches[0], a failed run uses up its number, and runs past the end
      // make nothing.
      const int n = runs++;
      while (hold) QThread::msleep(2);
      if (fail) throw MorvaneError("not_allowed", "No billing right.");
      std::lock_guard lock(mutex);
      return n < static_cast<int>(batches.size()) ? batches[n] : std::vector<std::string>{};
    };
  }
};

class RepeatBills : public ::testing::Test {
 protected:
  std::shared_ptr<FakeMaker> maker = std::make_shared<FakeMaker>();
  Session base = sessionWith({person("u1", {kShopA}), person("u2", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base, {overrideWithValue(repeatBillsRunProvider, maker->seam())}};
  ProviderContainer& c = env.container();

  void SetUp() override { ASSERT_TRUE(env.ready()); }
  RepeatMaker& job() { return c.notifier(repeatMakerProvider); }
  std::vector<std::string> made() { return c.read(repeatMakerProvider); }
  // Moves the clock and lets the run it started finish.
  void advance(milliseconds step) {
    // Any timer that is due fires inside this call and marks the job as running at once, so the
    // wait below cannot slip past a run that has just begun. When nothing was due it ends
    // immediately.
    env.scheduler().advance(step);
    ASSERT_TRUE(env.waitFor([&] { return !job().running(); }));
  }
};

// The manual clock is stepped to one millisecond before each expected run and then onto it, which
// pins the exact moment from both sides.
TEST_F(RepeatBills, RunsTwoSecondsAfterItIsBuiltThenEveryHour) {
  maker->batches = {{"b1"}, {}, {"b2", "b3"}};
  // The first read builds the job, and both the 2 s delay and the hourly cycle count from here.
  c.read(repeatMakerProvider);
  advance(milliseconds(1999));
  EXPECT_EQ(maker->runs, 0);
  advance(milliseconds(1));
  EXPECT_EQ(maker->runs, 1);
  EXPECT_EQ(made(), std::vector<std::string>({"b1"}));
  // The clock stands at 2 s, so this brings it to 1 ms short of an hour after the build. Were the
  // hour counted from the first run, the next millisecond would start nothing.
  advance(hours(1) - seconds(2) - milliseconds(1));
  EXPECT_EQ(maker->runs, 1);
  advance(milliseconds(1));
  EXPECT_EQ(maker->runs, 2) << "an hour after it was built";
  advance(hours(1));
  EXPECT_EQ(maker->runs, 3);
  // The second run made nothing, and the list kept b1. Results are added to the list, not put in
  // place of it.
  EXPECT_EQ(made(), std::vector<std::string>({"b1", "b2", "b3"})) << "in the order made";
  job().dismiss();
  EXPECT_TRUE(made().empty());
}

TEST_F(RepeatBills, NothingRunsUntilTheFrameStartsTheJobs) {
  // Neither making this object nor reading the repository may set the job going; only start()
  // does.
  BackgroundJobs jobs(c);
  c.read(repositoryProvider);
  env.scheduler().advance(seconds(10));
  env.settle();
  EXPECT_EQ(maker->runs, 0);
  jobs.start();
  // A second start must change nothing, so one run is still expected after 2 s.
  jobs.start();
  env.scheduler().advance(seconds(2));
  ASSERT_TRUE(env.waitFor([&] { return maker->runs == 1 && !job().running(); }));

  // A kept job follows the next business once its bootstrap is done, with a first run 2 s
  // later; nothing runs for it before.
  env.publish(sessionWith({person("u1", {kShopA, kShopB})}, "u1", shop(kShopB)));
  env.scheduler().advance(seconds(2));
  env.settle();
  EXPECT_EQ(maker->runs, 1);
  ASSERT_TRUE(env.ready());
  env.scheduler().advance(seconds(2));
  ASSERT_TRUE(env.waitFor([&] { return maker->runs == 2; }));
}

TEST_F(RepeatBills, ACallDuringARunDoesNotStartASecondOne) {
  maker->hold = true;
  maker->batches = {{"b1"}};
  c.read(repeatMakerProvider);
  // Moves the scheduler directly because the fixture's advance() waits for the run to end, and
  // this one is held.
  env.scheduler().advance(seconds(2));
  ASSERT_TRUE(env.waitFor([&] { return maker->runs == 1; }));
  // Tries both ways to a second run while the first is held: a direct call here and the hourly
  // tick below. A second run would be seen in the count at once, since it is raised on entry.
  job().run();
  env.scheduler().advance(hours(1));
  env.settle();
  EXPECT_EQ(maker->runs, 1);
  maker->hold = false;
  ASSERT_TRUE(env.waitFor([&] { return !job().running(); }));
  EXPECT_EQ(made(), std::vector<std::string>({"b1"}));
  // Once the held run has ended, the same call does start a new run, so the guard is released and
  // not left set.
  job().run();
  ASSERT_TRUE(env.waitFor([&] { return maker->runs == 2 && !job().running(); }));
}

TEST_F(RepeatBills, AnotherPersonStartsAFreshListAndCycle) {
  maker->batches = {{"b1"}, {"b2"}};
  c.read(repeatMakerProvider);
  advance(seconds(2));
  ASSERT_EQ(made(), std::vector<std::string>({"b1"}));
  // The clock moves from 2 s to 1 s short of the hour. After the change of person, one more second
  // reaches the old hourly mark, where nothing may run, and another completes the 2 s delay of the
  // new build.
  advance(hours(1) - seconds(3));  // 1 s before the hourly run
  auto s = env.session();
  s.activeUserId = "u2";
  env.publish(s);
  EXPECT_TRUE(made().empty());
  advance(seconds(1));
  EXPECT_EQ(maker->runs, 1) << "the old hourly timer is gone";
  advance(seconds(1));
  EXPECT_EQ(maker->runs, 2) << "2 s after the new build";
  EXPECT_EQ(made(), std::vector<std::string>({"b2"}));
}

TEST_F(RepeatBills, AFailureIsOnlyLoggedAndChangesNothing) {
  maker->fail = true;
  c.read(repeatMakerProvider);
  advance(seconds(2));
  EXPECT_TRUE(made().empty());
  ASSERT_EQ(env.logLines().size(), 1u);
  EXPECT_EQ(env.logLines()[0], "Repeat bills not made: No billing right.");
  maker->fail = false;
  // From 2 s this passes the hourly mark exactly once, so one retry is expected.
  advance(hours(1));
  EXPECT_EQ(maker->runs, 2) << "the next tick tries again";
}

class AutomaticBackup : public ::testing::Test {
 protected:
  // Both flags are shared pointers because the backup functions keep their own copies and may run
  // on a background thread.
  std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> failing = std::make_shared<std::atomic<bool>>(false);
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base, {overrideWithValue(makeBackupProvider, cheapMaker(made, failing))}};
  ProviderContainer& c = env.container();
  std::filesystem::path target = env.folder() / "backups";

  // Making a backup has two stages: the outer function takes a text argument and returns the work
  // that yields the bytes. The failure flag is looked at only when that work runs, and a failed
  // attempt is not counted.
  static BackupMaker cheapMaker(std::shared_ptr<std::atomic<int>> count,
                                std::shared_ptr<std::atomic<bool>> failing) {
    return [count, failing](const std::string&) -> std::function<Bytes()> {
      return [count, failing] {
        if (*failing) throw MorvaneError("busy", "The database is busy.");
        ++*count;
        return Bytes{1, 2, 3};
      };
    };
  }
  void SetUp() override {
    std::filesystem::create_directories(target);
    ASSERT_TRUE(env.ready());
  }
  void configure(bool password, bool folder) {
    // The settings go through the real service, so the job finds them where it would in normal
    // use.
    auto service = c.read(backupServiceProvider);
    if (password) service->setPassword("secret");
    if (folder) service->setAutoFolder(target.string(), "backups");
  }
  AutoBackup& job() { return c.notifier(autoBackupProvider); }
  void advance(milliseconds step) {
    env.scheduler().advance(step);
    env.settle(50);
    ASSERT_TRUE(env.waitFor([&] { return !job().running(); }));
  }
  // Only files with the backup extension are counted, so anything else in the folder does not
  // disturb the result.
  std::size_t files() {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target))
      if (entry.path().extension() == ".billingbackup") ++n;
    return n;
  }
};

TEST_F(AutomaticBackup, WritesFiveSecondsInAndThenAtMostOneADay) {
  configure(true, true);
  c.read(autoBackupProvider);
  advance(milliseconds(4999));
  EXPECT_EQ(*made, 0);
  advance(milliseconds(1));
  EXPECT_EQ(*made, 1);
  EXPECT_EQ(files(), 1u);
  // Waits until the settings show the day of the backup just written, so the hourly runs that
  // follow start from the recorded state.
  ASSERT_TRUE(env.waitFor([&] {
    const auto settings = c.read(backupSettingsProvider);
    return settings.hasValue() && settings.value().lastAutoDay.has_value();
  })) << "the settings were read again";

  // Hourly runs through the rest of the day write nothing; the next day's first one does.
  for (int hour = 0; hour < 24; ++hour) advance(hours(1));
  // Twenty-four hourly steps cross midnight once whatever the hour at the start, so exactly one
  // more backup is due.
  EXPECT_EQ(*made, 2);
  EXPECT_EQ(files(), 2u);
  EXPECT_TRUE(env.logLines().empty());
}

TEST_F(AutomaticBackup, WithoutAPasswordOrAFolderNothingIsTried) {
  // The pairs are password, then folder: the first round has only a folder, the second only a
  // password. Each round gets its own environment, so nothing set in one carries over to the
  // other.
  for (const auto& [password, folder] : {std::pair(false, true), std::pair(true, false)}) {
    BusinessEnv fresh{base, {overrideWithValue(makeBackupProvider, cheapMaker(made, failing))}};
    auto service = fresh.container().read(backupServiceProvider);
    if (password) service->setPassword("secret");
    if (folder) service->setAutoFolder(target.string(), "backups");
    ASSERT_TRUE(fresh.ready());
    fresh.container().read(autoBackupProvider);
    fresh.scheduler().advance(seconds(5));
    fresh.settle(200);
    EXPECT_FALSE(fresh.container().notifier(autoBackupProvider).running());
  }
  EXPECT_EQ(*made, 0);
  EXPECT_EQ(files(), 0u);
  EXPECT_TRUE(env.logLines().empty());
}

// A first step finished and waiting in the event queue when the business closes does not keep
// the background runner alive: at exit the queue is emptied while posting is locked, and a
// runner going then would wait forever for its own work.
TEST_F(AutomaticBackup, AStepWaitingToBeHandedOverDoesNotKeepTheRunner) {
  // A weak pointer, so that the test itself does not keep the runner alive and can tell when the
  // last owner is gone.
  std::weak_ptr<BackgroundRunner> runner;
  {
    BusinessEnv fresh{base, {overrideWithValue(makeBackupProvider, cheapMaker(made, failing))}};
    ASSERT_TRUE(fresh.ready());
    auto service = fresh.container().read(backupServiceProvider);
    service->setPassword("secret");
    service->setAutoFolder(target.string(), "backups");
    runner = fresh.container().read(backgroundRunnerProvider);
    fresh.container().read(autoBackupProvider);
    fresh.scheduler().advance(seconds(5));
    // Shows that the run has really begun; otherwise the runner would be released for the trivial
    // reason that no work ever used it.
    ASSERT_TRUE(fresh.container().notifier(autoBackupProvider).running());
    // The settings are read and the step queued for the UI thread, which does not turn again.
    std::this_thread::sleep_for(milliseconds(300));
  }
  EXPECT_TRUE(runner.expired());
}

TEST_F(AutomaticBackup, AFolderThatIsGoneEndsTheRunQuietlyAndAFailureIsOnlyLogged) {
  configure(true, true);
  // The folder goes after it was configured, so the settings still name it when the job runs.
  std::filesystem::remove_all(target);
  c.read(autoBackupProvider);
  advance(seconds(5));
  EXPECT_EQ(*made, 0);
  EXPECT_TRUE(env.logLines().empty());

  // A folder that opens, but the backup cannot be made: the failure goes to the debug log.
  std::filesystem::create_directories(target);
  *failing = true;
  advance(hours(1));
  EXPECT_EQ(files(), 0u);
  ASSERT_EQ(env.logLines().size(), 1u);
  EXPECT_EQ(env.logLines()[0], "Automatic backup not made: The database is busy.");
  *failing = false;
  // The failed attempt does not count as the day's backup, so a further try within the hour after
  // it can still write one.
  advance(hours(1));
  EXPECT_EQ(files(), 1u) << "the next hourly run tries again";
}

TEST(VersionNotice, ReadsThisPlatformsMemberAndNothingElse) {
  const std::string platform(platformName());
  struct Case {
    nlohmann::ordered_json answer;
    std::optional<VersionNotice> notice;
  };
  const std::vector<Case> cases = {
      {{{platform, {{"latest", "2.0.0"}, {"minimum", "1.0.0"}, {"download_url", "https://d"}}}},
       VersionNotice{"2.0.0", "1.0.0", "https://d"}},
      {{{"other", {{"latest", "2.0.0"}}}}, std::nullopt},
      {{{platform, {{"latest", 5}}}}, std::nullopt},
      {{{platform, nullptr}}, std::nullopt},
  };
  // Each answer gets its own server and container, so a notice already read cannot carry over. An
  // entry of the wrong type or a null member gives no notice, not an error.
  for (const auto& k : cases) {
    FakeServer server;
    server.setAppVersion(k.answer);
    BusinessEnv env(sessionWith({}, "", std::nullopt),
                    {BusinessEnv::withServer(testClient(server.baseUrl()))});
    ASSERT_TRUE(
        env.waitFor([&] { return !env.container().read(versionNoticeProvider).isLoading(); }));
    EXPECT_EQ(env.container().read(versionNoticeProvider).value(), k.notice) << k.answer.dump();
  }
}

TEST(VersionNotice, WithoutAServerNothingIsAsked) {
  BusinessEnv env(sessionWith({}, "", std::nullopt));
  // Read once without waiting: with no client to ask, the empty answer must be there at once and
  // not after a loading state.
  const auto notice = env.container().read(versionNoticeProvider);
  ASSERT_TRUE(notice.hasValue());
  EXPECT_EQ(notice.value(), std::nullopt);
}

}  // namespace
}  // namespace morvane::business_test
