// Two computers of one business, each with its own database, clock and sync engine, and
// one fake server between them: whatever each records (bills, payments, master edits,
// some of it while the other is away), both end with the same rows and the same ledger,
// also after firm-scope changes that make them drop and pull their documents again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "data/backup/backup_file.h"
#include "data/backup/restore.h"
#include "data/local/open_database.h"
#include "data/remote/curl_http_transport.h"
#include "data/store/local_store.h"
#include "data/store/store_fixture.h"
#include "data/sync/sync_computers.h"
#include "data/sync/sync_engine.h"
#include "domain/ids/deterministic_id.h"
#include "support/fake_server/fake_server.h"
#include "support/manual_scheduler.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using namespace sync_test;
using store_test::bill;
using store_test::line;

TEST(SyncConvergence, TwoComputersEndWithTheSameRowsAndLedger) {
  FakeServer server;
  Computer a(server, "9000000001", ManualClock::kDefaultStart);
  Computer b(server, "9000000002", ManualClock::kDefaultStart + 3);  // clocks a little apart

  a.record("item", "i1", "create",
           {{"name", "Soap"}, {"track_stock", true}, {"sale_price_paise", 5000}});
  a.record("party", "p1", "create",
           {{"name", "Asha Traders"},
            {"phone", "98"},
            {"opening_balance_paise", 2500},
            {"opening_balance_date", "2025-04-01"}});
  a.record("firm", "f2", "create", {{"name", "Second firm"}});
  a.sync();
  b.sync();
  ASSERT_EQ(count(*b.db, "SELECT count(*) FROM parties"), 1);

  // Both edit the same party at once; each field goes to the later stamp on both.
  a.record("party", "p1", "update", {{"phone", "11"}, {"gstin", "27AAAAA0000A1Z5"}});
  b.record("party", "p1", "update", {{"name", "Asha Traders & Sons"}, {"phone", "22"}});
  a.record("invoice", "bill-a1", "finalize", billIn("f2", 1, "p1", {line("la1", "i1")}));
  b.record("invoice", "bill-b1", "finalize",
           billIn("", 2, "p1", {line("lb1", "i1", 3000), line("lb2", std::nullopt)}));
  a.record("payment", "pay-a1", "create", paymentFor("bill-a1", "f2", 11800));
  b.record("party", "p2", "create", {{"name", "Ravi"}, {"type", "supplier"}});
  a.sync();
  b.sync();
  a.sync();
  EXPECT_TRUE(sameRows(*a.db, *b.db));

  // B is away: its push is cut off, and it goes on recording meanwhile.
  server.failNext("POST", "/sync/push", FakeServer::drop());
  b.record("invoice", "bill-b1", "edit", [] {
    Payload p = billIn("", 2, "p1", {line("lb1", "i1", 1000)});
    p["base_version"] = 1;
    p["edited_at"] = "2025-04-12T10:00:00Z";
    return p;
  }());
  b.sync();
  EXPECT_EQ(b.engine->status().phase, SyncPhase::offline);
  b.record("payment", "pay-b1", "create", paymentFor("bill-b1", "f2", 4000));
  b.record("item", "i1", "update", {{"sale_price_paise", 5500}});
  a.record("item", "i1", "update", {{"name", "Soap bar"}});
  a.record("invoice", "bill-a2", "finalize", billIn("f2", 3, "p2", {line("la2", "i1", 5000)}));
  a.sync();
  a.sync();
  b.sync();
  a.sync();
  EXPECT_EQ(b.engine->status().phase, SyncPhase::idle);
  EXPECT_TRUE(sameRows(*a.db, *b.db));
  EXPECT_EQ(count(*a.db, "SELECT version FROM invoices WHERE id = 'bill-b1'"), 2);
  EXPECT_EQ(count(*a.db, "SELECT count(*) FROM payments"), 2);
  EXPECT_GT(count(*a.db, "SELECT count(*) FROM ledger_entries"), 0);

  // The server names the same firms, then the same in another order: each change drops
  // the documents of the first firm (the bill without a firm) and pulls everything again.
  const std::string firstFirm = DeterministicId::firm("biz-1");
  const std::size_t pullsBefore = server.requestsTo("GET", "/sync/pull").size();
  for (const Json& scope : {Json::array({firstFirm, "f2"}), Json::array({"f2", firstFirm})}) {
    server.setFirmScope("biz-1", scope);
    a.sync();
    b.sync();
    EXPECT_TRUE(sameRows(*a.db, *b.db)) << scope.dump();
    EXPECT_EQ(count(*a.db, "SELECT count(*) FROM outbox"), 0);
  }
  EXPECT_EQ(count(*b.db, "SELECT version FROM invoices WHERE id = 'bill-b1'"), 2);
  EXPECT_EQ(count(*b.db, "SELECT count(*) FROM invoices"), 3);
  EXPECT_EQ(b.db->stateValue("firm_reread"), "0");
  std::size_t rereads = 0;
  const auto pulls = server.requestsTo("GET", "/sync/pull");
  for (std::size_t i = pullsBefore; i < pulls.size(); ++i) {
    rereads += pulls[i].query == "cursor=0&limit=500&include_own=1";
  }
  EXPECT_EQ(rereads, 4u);  // each computer, after each of the two changes
}

// Waits (up to 10 s) until the server has seen n requests of that verb and path.
bool serverSaw(const FakeServer& server, const std::string& method, const std::string& path,
               std::size_t n) {
  for (int i = 0; i < 10000; ++i) {
    if (server.requestsTo(method, path).size() >= n) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

std::optional<std::string> phoneOf(AppDatabase& db) {
  const auto rows = db.query("SELECT phone FROM parties WHERE id = 'p1'");
  if (rows.empty() || !std::holds_alternative<std::string>(rows[0].at("phone"))) return {};
  return std::get<std::string>(rows[0].at("phone"));
}

// A narrower firm scope makes A pull everything again, its own create included, while
// an edit it made after its push still waits in its outbox: the edit must stand.
TEST(SyncConvergence, AnEditMadeBetweenPushAndAReadingPullStandsOnBothComputers) {
  FakeServer server;
  Computer a(server, "9000000001", ManualClock::kDefaultStart);
  Computer b(server, "9000000002", ManualClock::kDefaultStart + 3);
  a.record("party", "p1", "create", {{"name", "Asha Traders"}, {"phone", "111"}});
  a.sync();
  b.sync();
  ASSERT_EQ(phoneOf(*b.db), "111");

  server.setFirmScope("biz-1", Json::array({DeterministicId::firm("biz-1")}));
  server.failNext("GET", "/sync/pull", FakeServer::delay(1500ms));
  const std::size_t pulls = server.requestsTo("GET", "/sync/pull").size();
  std::thread running([&] { a.sync(); });
  ASSERT_TRUE(serverSaw(server, "GET", "/sync/pull", pulls + 1));
  a.record("party", "p1", "update", {{"phone", "999"}});  // pushed by the next run
  running.join();
  EXPECT_EQ(a.db->stateValue("firm_reread"), "0");
  EXPECT_EQ(phoneOf(*a.db), "999");

  a.sync();
  b.sync();
  EXPECT_EQ(phoneOf(*a.db), "999");
  EXPECT_EQ(phoneOf(*b.db), "999");
  EXPECT_TRUE(sameRows(*a.db, *b.db));
}

// Both edit one bill at version 1 and bin or cancel one payment while apart; through the
// engines and the server, the change that reached the server first holds on both, and
// the other shows among the refused operations of the computer that made it.
TEST(SyncConvergence, ChangesOfOneBillAndOnePaymentMadeApartEndAsTheFirstToArrive) {
  FakeServer server;
  Computer a(server, "9000000001", ManualClock::kDefaultStart);
  Computer b(server, "9000000002", ManualClock::kDefaultStart + 3);
  a.record("item", "i1", "create", {{"name", "Soap"}, {"track_stock", true}});
  a.record("party", "p1", "create", {{"name", "Asha Traders"}});
  a.record("invoice", "bill-1", "finalize", billIn("", 1, "p1", {line("l1", "i1")}));
  a.record("payment", "pay-1", "create", paymentFor("bill-1", "", 5000));
  a.sync();
  b.sync();
  const auto edit = [](Computer& on, const std::string& lineId, std::int64_t qty) {
    Payload p = billIn("", 1, "p1", {line(lineId, "i1", qty)});
    p["base_version"] = 1;
    p["edited_at"] = "2025-04-12T10:00:00Z";
    on.record("invoice", "bill-1", "edit", p);
  };
  edit(b, "lb", 5000);
  b.record("payment", "pay-1", "cancel", {{"cancelled_at", "2025-04-12T11:00:00Z"}});
  edit(a, "la", 1000);
  a.record("payment", "pay-1", "delete", {{"base_version", 1}});
  b.sync();  // B's changes reach the server first
  a.sync();
  b.sync();
  EXPECT_TRUE(sameRows(*a.db, *b.db));
  for (AppDatabase* db : {a.db.get(), b.db.get()}) {
    EXPECT_EQ(count(*db, "SELECT qty_milli FROM invoice_lines"), 5000);
    EXPECT_EQ(count(*db, "SELECT version FROM invoices"), 2);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM payments WHERE status = 'cancelled'"), 1);
  }
  EXPECT_EQ(count(*a.db,
                  "SELECT count(*) FROM sync_rejections WHERE reason = "
                  "'another_counter_first'"),
            2);
  EXPECT_EQ(count(*b.db, "SELECT count(*) FROM sync_rejections"), 0);
  EXPECT_EQ(count(*a.db, "SELECT count(*) FROM local_state WHERE key LIKE 'unconfirmed/%'"), 0);
}

// The server narrows to the first firm: the other firm's documents, their cancels and
// deletes, do not come; master rows do.
TEST(SyncConvergence, ANarrowScopeSendsOnlyThatFirmsDocuments) {
  FakeServer server;
  Computer a(server, "9000000001", ManualClock::kDefaultStart);
  Computer b(server, "9000000002", ManualClock::kDefaultStart + 3);
  a.record("item", "i1", "create", {{"name", "Soap"}, {"track_stock", true}});
  a.record("invoice", "first", "finalize", billIn("", 1, "p1", {line("l1", "i1")}));
  a.record("invoice", "other", "finalize", billIn("f2", 2, "p1", {line("l2", "i1")}));
  a.record("invoice", "other", "cancel", {{"cancelled_at", "2025-04-12T10:00:00Z"}});
  a.record("expense", "e2", "create",
           {{"firm_id", "f2"},
            {"category", "Rent"},
            {"amount_paise", 500},
            {"mode", "cash"},
            {"paid_on", "2025-04-10"}});
  a.record("expense", "e2", "cancel", {{"cancelled_at", "2025-04-12T10:00:00Z"}});
  a.sync();
  server.setFirmScope("biz-1", Json::array({DeterministicId::firm("biz-1")}));
  b.sync();
  EXPECT_EQ(count(*b.db, "SELECT count(*) FROM items"), 1);
  EXPECT_EQ(count(*b.db, "SELECT count(*) FROM invoices WHERE id = 'first'"), 1);
  EXPECT_EQ(count(*b.db, "SELECT count(*) FROM invoices WHERE id = 'other'"), 0);
  EXPECT_EQ(count(*b.db, "SELECT count(*) FROM expenses"), 0);
  EXPECT_EQ(b.engine->status().phase, SyncPhase::idle);
}

// An answer that stops after its first byte ends the run as offline within the stall
// limit, and the next request starts a run of its own.
TEST(SyncConvergence, AStalledAnswerEndsTheRunAndTheNextRunGoesAhead) {
  FakeServer server;
  Computer a(server, "9000000001", ManualClock::kDefaultStart, 1000ms);
  server.failNext("GET", "/sync/pull", FakeServer::stall(20s));
  const auto started = std::chrono::steady_clock::now();
  a.sync();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_EQ(a.engine->status().phase, SyncPhase::offline);
  a.sync();
  EXPECT_EQ(server.requestsTo("GET", "/sync/pull").size(), 2u);
  EXPECT_EQ(a.engine->status().phase, SyncPhase::idle);
}

// What the restore's pause saw: whether the run under way had ended, and whether any
// request reached the server while the tables were replaced.
class WatchedPause : public SyncPause {
 public:
  WatchedPause(Computer& c, FakeServer& server) : c_(c), server_(server) {}
  void pause() override {
    c_.engine->pause();
    cursorAtPause = c_.db->stateValue("pull_cursor");
    requestsAtPause = server_.requests().size();
    asked = c_.engine->syncNow();  // held back until resume
  }
  void resume() override {
    std::this_thread::sleep_for(200ms);  // room for a run that should not start
    requestsWhilePaused = server_.requests().size() - requestsAtPause;
    c_.engine->resume();
  }
  std::optional<std::string> cursorAtPause;
  std::size_t requestsAtPause = 0;
  std::size_t requestsWhilePaused = 0;
  std::shared_future<void> asked;

 private:
  Computer& c_;
  FakeServer& server_;
};

TEST(SyncConvergence, ARestoreWaitsForTheRunUnderWayAndHoldsTheNextUntilItEnds) {
  FakeServer server;
  Computer a(server, "9000000001", ManualClock::kDefaultStart);
  Computer b(server, "9000000002", ManualClock::kDefaultStart + 3);
  TemporaryFolder temporary;
  a.db->execute("INSERT INTO business (id, name) VALUES ('biz-1', 'Shop')");
  const Bytes backup = BackupFile::snapshot(*a.db, temporary.path());
  b.record("party", "p1", "create", {{"name", "From B"}});
  b.sync();

  server.failNext("GET", "/sync/pull", FakeServer::delay(1000ms));
  std::thread running([&] { a.sync(); });
  ASSERT_TRUE(serverSaw(server, "GET", "/sync/pull", 2));
  WatchedPause pause(a, server);
  restoreInto(*a.db, backup, "biz-1", temporary.path(), pause);
  running.join();

  // The run's page was in before the tables were replaced, and nothing was asked of the
  // server until the restore had ended; the held run then pulled everything again.
  EXPECT_EQ(pause.cursorAtPause, "1");
  EXPECT_EQ(pause.requestsWhilePaused, 0u);
  ASSERT_TRUE(pause.asked.valid());
  pause.asked.get();
  EXPECT_NE(server.requestsTo("GET", "/sync/pull").back().query.find("include_own=1"),
            std::string::npos);
  EXPECT_FALSE(waitingForRestoreSync(*a.db));
  EXPECT_EQ(count(*a.db, "SELECT count(*) FROM parties"), 1);
}

}  // namespace
}  // namespace morvane
