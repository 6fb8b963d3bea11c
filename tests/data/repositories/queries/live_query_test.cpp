// Live queries deliver at once, again after a commit to a table they declared, and not
// after one to another table; a cancelled subscription hears nothing more, and a cancel
// waits for a hand-over under way but not for a long reading; a failing
// computation reports its error and recovers at the next change. On a business file they
// re-run off the worker, one at a time and in commit order, and never hold up a write; a
// reading under way when its listening ends stops.
// With a live clock a burst of commits is waited out and costs one re-run.
#include "data/repositories/queries/live_query.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/queries/live_clock.h"
#include "data/repositories/queries/queries.h"
#include "support/manual_scheduler.h"

namespace morvane {
namespace {

Party party(std::string id, std::string name) {
  Party p;
  p.id = std::move(id);
  p.name = std::move(name);
  p.type = "customer";
  p.fieldHlcs = "{}";
  return p;
}

TEST(LiveQuery, RedeliversAfterACommitToADeclaredTableOnly) {
  auto db = openInMemoryDatabase();
  Queries q(*db);
  std::vector<std::size_t> seen;
  auto sub = q.parties().listen(
      [&](const std::vector<PartyBalance>& list) { seen.push_back(list.size()); });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0}));

  db->insert(db->parties(), party("p1", "Ravi"));
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));

  // A table the query does not read.
  Item item;
  item.id = "i1";
  item.name = "Soap";
  item.unit = "pcs";
  item.kind = "product";
  item.fieldHlcs = "{}";
  db->insert(db->items(), item);
  EXPECT_EQ(seen.size(), 2u);

  // A transaction delivers once, after its commit.
  db->transaction([&] {
    db->insert(db->parties(), party("p2", "Meena"));
    db->insert(db->parties(), party("p3", "Kiran"));
  });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 3}));

  // A rolled-back write delivers nothing.
  EXPECT_THROW(db->transaction([&] {
    db->insert(db->parties(), party("p4", "X"));
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(seen.size(), 3u);

  sub.cancel();
  db->insert(db->parties(), party("p5", "Late"));
  EXPECT_EQ(seen.size(), 3u);
}

TEST(LiveQuery, ABurstOfCommitsReRunsOnceWhenSettledOrAtTheLatestAfterAQuarterSecond) {
  using std::chrono::milliseconds;
  auto db = openInMemoryDatabase();
  auto clock = std::make_shared<ManualScheduler>();
  setLiveClock(*db, clock);
  Queries q(*db);
  std::vector<std::size_t> seen;
  auto sub = q.parties().listen(
      [&](const std::vector<PartyBalance>& list) { seen.push_back(list.size()); });
  ASSERT_EQ(seen, (std::vector<std::size_t>{0}));

  db->insert(db->parties(), party("p1", "Ravi"));
  clock->advance(milliseconds(30));
  db->insert(db->parties(), party("p2", "Meena"));
  clock->advance(milliseconds(49));
  EXPECT_EQ(seen, (std::vector<std::size_t>{0})) << "a commit came less than 50 ms ago";
  clock->advance(milliseconds(1));
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 2})) << "one re-run for the burst";

  // Commits every 40 ms: the re-run comes 250 ms after the first, then the rest settle.
  for (int i = 0; i < 10; ++i) {
    db->insert(db->parties(), party("s" + std::to_string(i), "Steady"));
    clock->advance(milliseconds(40));
  }
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 2, 9}));
  clock->advance(milliseconds(10));
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 2, 9, 12}));

  // Nothing runs for a subscription that ended while its re-run waited.
  db->insert(db->parties(), party("late", "Late"));
  sub.cancel();
  EXPECT_EQ(clock->pending(), 0u);
  clock->advance(milliseconds(300));
  EXPECT_EQ(seen.size(), 4u);
  setLiveClock(*db, nullptr);
}

TEST(LiveQuery, AFailureGoesToTheErrorHandlerAndTheNextChangeRunsAgain) {
  auto db = openInMemoryDatabase();
  bool fail = true;
  LiveQuery<int> query(*db, {"parties"}, [&] {
    if (fail) throw std::runtime_error("broken");
    return 7;
  });
  int errors = 0;
  std::vector<int> values;
  auto sub = query.listen([&](const int& v) { values.push_back(v); },
                          [&](std::exception_ptr) { ++errors; });
  EXPECT_EQ(errors, 1);
  fail = false;
  db->insert(db->parties(), party("p1", "Ravi"));
  EXPECT_EQ(values, (std::vector<int>{7}));
  EXPECT_EQ(query.now(), 7);
}

// A business file whose folder goes when the test ends.
struct BusinessFile {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("morvane_live_" + std::to_string(::getpid()));
  std::unique_ptr<AppDatabase> db;
  BusinessFile() {
    std::filesystem::remove_all(dir);
    db = openBusinessDatabase(dir, "0b7a5c1e-93d2-4e4f-8a61-2f5d0c9e7b31");
  }
  ~BusinessFile() {
    db->close();
    std::filesystem::remove_all(dir);
  }
  void addOutboxRow(int n) {
    db->execute(
        "INSERT INTO outbox (op_id, entity, entity_id, op_type, payload, hlc) VALUES (?, "
        "'party', 'p1', 'create', '{}', 'h')",
        {"o" + std::to_string(n)});
  }
};

std::int64_t outboxRows(AppDatabase& db) {
  return std::get<std::int64_t>(db.query("SELECT count(*) AS n FROM outbox").at(0).at("n"));
}

TEST(LiveQuery, ReRunsOffTheWorkerOneAtATimeInCommitOrderWithoutHoldingUpWrites) {
  BusinessFile file;
  AppDatabase& db = *file.db;
  const auto worker = db.run([] { return std::this_thread::get_id(); });

  std::mutex m;
  std::condition_variable changed;
  bool hold = false;  // while set, a re-run waits inside its reading
  int running = 0;
  int mostAtOnce = 0;
  std::vector<std::int64_t> counts;
  std::set<std::thread::id> threads;
  LiveQuery<std::int64_t> query(db, {"outbox"}, [&] {
    {
      std::unique_lock lock(m);
      threads.insert(std::this_thread::get_id());
      mostAtOnce = std::max(mostAtOnce, ++running);
      changed.notify_all();
      changed.wait(lock, [&] { return !hold; });
    }
    const std::int64_t n = outboxRows(db);
    std::lock_guard lock(m);
    --running;
    return n;
  });
  auto sub = query.listen([&](const std::int64_t& n) {
    std::lock_guard lock(m);
    counts.push_back(n);
    changed.notify_all();
  });
  {
    std::lock_guard lock(m);
    ASSERT_EQ(counts, (std::vector<std::int64_t>{0}));
    hold = true;
  }
  file.addOutboxRow(1);
  {
    // The re-run has begun and is held; five more writes commit meanwhile.
    std::unique_lock lock(m);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return running == 1; }));
  }
  for (int n = 2; n <= 6; ++n) file.addOutboxRow(n);
  EXPECT_EQ(outboxRows(db), 6);
  {
    std::unique_lock lock(m);
    hold = false;
    changed.notify_all();
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return !counts.empty() && counts.back() == 6; }));
  }
  sub.cancel();
  // A re-run that began before the cancel may still be reading this test's locals: closing
  // waits for it.
  db.close();
  std::lock_guard lock(m);
  EXPECT_EQ(mostAtOnce, 1);
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  // Commits that overtook the held re-run were folded into one more.
  EXPECT_LE(counts.size(), 3u);
  EXPECT_FALSE(threads.contains(worker));
}

// A re-run held inside its reading (the computation) or inside its hand-over (the
// listener) until released; the listener counts what reaches it.
struct HeldReRun {
  enum class Where { reading, handOver };

  explicit HeldReRun(Where where) : where_(where) {}

  // The query's computation (and, for a hand-over hold, the listener) for the file's outbox.
  LiveSubscription listen(AppDatabase& db) {
    query_.emplace(db, std::set<std::string>{"outbox"}, [this] {
      const int call = ++calls_;
      if (where_ == Where::reading && call == 2) hold();
      return std::int64_t{call};
    });
    return query_->listen([this](const std::int64_t& call) {
      if (where_ == Where::handOver && call == 2) hold();
      ++deliveries;
    });
  }
  bool waitUntilHeld() {
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_; });
  }
  void release() {
    std::lock_guard lock(m_);
    released_ = true;
    changed_.notify_all();
  }

  std::atomic<int> deliveries = 0;

 private:
  void hold() {
    std::unique_lock lock(m_);
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_; });
  }

  Where where_;
  std::optional<LiveQuery<std::int64_t>> query_;
  std::atomic<int> calls_ = 0;
  std::mutex m_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
};

// Whether cancel returned within a moment while the re-run was held, then (after release)
// how many results reached the listener in all, a later commit included.
struct CancelOutcome {
  bool returnedWhileHeld;
  int deliveries;
};

CancelOutcome cancelDuring(HeldReRun::Where where) {
  BusinessFile file;
  HeldReRun run(where);
  auto sub = run.listen(*file.db);
  file.addOutboxRow(1);
  EXPECT_TRUE(run.waitUntilHeld());
  std::atomic<bool> cancelled = false;
  std::thread canceller([&] {
    sub.cancel();
    cancelled = true;
  });
  for (int i = 0; i < 100 && !cancelled; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool returnedWhileHeld = cancelled;
  run.release();
  canceller.join();
  file.addOutboxRow(2);  // its notice goes out before the write returns
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return {returnedWhileHeld, run.deliveries};
}

TEST(LiveQuery, CancelDoesNotWaitForAReadingUnderWayAndDropsItsResult) {
  // A screen that closes while its query re-runs for a long time goes at once.
  const CancelOutcome outcome = cancelDuring(HeldReRun::Where::reading);
  EXPECT_TRUE(outcome.returnedWhileHeld);
  EXPECT_EQ(outcome.deliveries, 1);  // only the first reading
}

TEST(LiveQuery, CancelWaitsForAHandOverUnderWayAndNothingIsDeliveredAfterIt) {
  const CancelOutcome outcome = cancelDuring(HeldReRun::Where::handOver);
  EXPECT_FALSE(outcome.returnedWhileHeld);  // the listener was still being called
  EXPECT_EQ(outcome.deliveries, 2);
}

// A re-run that reads one long statement after another: its listening ends while the
// first is stepping. The statement under way stops, none after it runs, the stop's
// failure reaches nobody, and the read connection it used serves the next read.
TEST(LiveQuery, AReadingUnderWayWhenTheListeningEndsStopsAndFreesItsConnection) {
  BusinessFile file;
  AppDatabase& db = *file.db;
  constexpr int kStatements = 40;
  constexpr const char* kLong =
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300000) "
      "SELECT count(*) AS n FROM c";
  std::mutex m;
  std::condition_variable changed;
  int calls = 0;
  bool reRunStarted = false;
  bool reRunEnded = false;
  bool cancelled = false;
  int finishedAfterCancel = 0;
  LiveQuery<int> query(db, {"outbox"}, [&] {
    {
      std::lock_guard lock(m);
      if (++calls == 1) return 0;
      reRunStarted = true;
      changed.notify_all();
    }
    struct Ended {
      std::mutex& m;
      std::condition_variable& changed;
      bool& ended;
      ~Ended() {
        std::lock_guard lock(m);
        ended = true;
        changed.notify_all();
      }
    } ended{m, changed, reRunEnded};
    for (int i = 0; i < kStatements; ++i) {
      db.query(kLong);
      std::lock_guard lock(m);
      if (cancelled) ++finishedAfterCancel;
    }
    return kStatements;
  });
  int errors = 0;
  auto sub = query.listen([](const int&) {}, [&](std::exception_ptr) { ++errors; });
  file.addOutboxRow(1);
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return reRunStarted; }));
    cancelled = true;
  }
  sub.cancel();
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(120), [&] { return reRunEnded; }));
    EXPECT_EQ(finishedAfterCancel, 0);
  }
  EXPECT_EQ(errors, 0);

  file.addOutboxRow(2);
  LiveQuery<std::int64_t> count(db, {"outbox"}, [&] { return outboxRows(db); });
  EXPECT_EQ(count.now(), 2);
  std::atomic<std::int64_t> heard = -1;
  auto again = count.listen([&](const std::int64_t& n) { heard = n; });
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace morvane
