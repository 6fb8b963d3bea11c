// The sync engine against a scripted server behind a recording transport, with a manual
// scheduler: push batches and their answers, refusals and sending them again, the pull
// with its cursor, restore wait, firm scope and clock, the status, the back-off and the
// timers, single flight, pause and dispose.
#include "data/sync/sync_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <future>
#include <thread>

#include "data/local/open_database.h"
#include "data/remote/api_exception.h"
#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"
#include "domain/ids/deterministic_id.h"
#include "support/manual_scheduler.h"
#include "support/recording_http_transport.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Pads the number to four digits, so that ids compare as text in the order of their numbers:
// op-0002 sorts before op-0010. The sorted check on pushed batches relies on this.
std::string opId(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "op-%04d", n);
  return text;
}

// A request without a body gives a JSON null instead of a parse error.
Json bodyOf(const HttpRequest& r) { return r.body ? Json::parse(*r.body) : Json(); }

// Keeps the order of the body, so a test can check the order of sending. Pass push requests only,
// because a lookup in a const object needs the key "ops" to be there.
std::vector<std::string> pushedIds(const HttpRequest& r) {
  std::vector<std::string> ids;
  const Json body = bodyOf(r);
  for (const auto& op : body["ops"]) ids.push_back(op["op_id"]);
  return ids;
}

// The default stamp ends in "b", while the fixture's own clock is "a", so the operation looks as
// if it came from another computer.
Json wireOp(const std::string& id, const std::string& hlc = "0000000000001-0000-b") {
  return {{"op_id", id},         {"entity", "nothing"},       {"entity_id", "x"},
          {"op_type", "create"}, {"payload", Json::object()}, {"hlc", hlc}};
}

// `next` is the cursor that the engine stores once the page is applied, and `more` makes it ask
// again within the same run. There is no "firm_scope" key here; the tests about scope add it
// themselves.
Json page(Json ops, std::int64_t next, bool more = false) {
  return {{"ops", std::move(ops)}, {"next_cursor", next}, {"has_more", more}};
}

// The engine works on the database, clock, scheduler and transport of this fixture. It is declared
// after them because members are destroyed in reverse order, so it goes before the things it uses.
// By default a run happens on the test's own thread, and time moves only when a test advances the
// scheduler, so nothing here depends on real time unless a test asks for the engine's own thread.
class SyncEngineTest : public ::testing::Test {
 protected:
  ManualScheduler scheduler;
  RecordingHttpTransport transport;
  ApiClient api{"https://server.example/api/v1", transport};
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  // Reads the manual scheduler's time, so stamps and timers share one time and a test can work out
  // the expected stamp exactly.
  Hlc clock{"a", [this] { return scheduler.now(); }};
  std::unique_ptr<SyncEngine> engine;

  // Held while a request is answered and while a status is recorded, since both happen on the
  // engine's thread when it has one of its own.
  std::mutex mutex;
  std::vector<SyncStatus> statuses;
  // The scripted server: what push answers, the pull pages in turn (then empty pages),
  // and a status that every request meets instead (0: unreachable).
  std::function<Json(const Json& ops)> pushResults = [](const Json& ops) {
    // Accepts each operation it was sent, so one push empties the batch from the outbox unless a
    // test puts another script in place.
    Json out = Json::array();
    for (const auto& op : ops) out.push_back({{"op_id", op["op_id"]}, {"status", "ok"}});
    return out;
  };
  std::deque<Json> pages;
  std::optional<int> failWith;
  std::string failMessage;

  void SetUp() override {
    transport.respondWith([this](const HttpRequest& r) { return respond(r); });
  }

  HttpResponse respond(const HttpRequest& r) {
    const std::lock_guard lock(mutex);
    if (failWith) {
      // A response with nothing set stands for no answer at all. The engine reports that as
      // offline, whereas an HTTP status such as 500 is reported as an error.
      if (*failWith == 0) return HttpResponse{};
      return RecordingHttpTransport::json(*failWith, Json{{"message", failMessage}}.dump());
    }
    // A push URL ends with its path. A pull URL carries a query, so it falls through to the pages
    // below.
    if (r.url.ends_with("/sync/push")) {
      return RecordingHttpTransport::json(200,
                                          Json{{"results", pushResults(bodyOf(r)["ops"])}}.dump());
    }
    if (pages.empty()) {
      // With no page left, the cursor asked for is sent back as the next one, so an extra pull
      // leaves the stored cursor where it was. The 7 is the length of "cursor=": from
      // "?cursor=12&limit=500" this reads 12.
      const auto at = r.url.find("cursor=") + 7;
      const std::int64_t cursor = std::stoll(r.url.substr(at, r.url.find('&', at) - at));
      return RecordingHttpTransport::json(200, page(Json::array(), cursor).dump());
    }
    // Moved out before the pop, which destroys the front element.
    Json next = std::move(pages.front());
    pages.pop_front();
    return RecordingHttpTransport::json(200, next.dump());
  }

  // Builds the engine and records each status it publishes. With `onCallingThread` a whole run
  // ends before syncNow or the scheduler's advance returns, so tests can check results straight
  // away. A test that makes the server block must pass false, or it would wait for itself.
  SyncEngine& make(bool canWrite = true, int extraSeconds = 0, bool onCallingThread = true) {
    SyncEngine::Options options;
    // A fixed extra in place of a random one makes the back-off delays exact to the millisecond.
    options.randomExtraSeconds = [extraSeconds] { return extraSeconds; };
    options.runOnCallingThread = onCallingThread;
    engine = std::make_unique<SyncEngine>(api, "biz-1", canWrite, *db, "dev-1", &clock, scheduler,
                                          options);
    engine->subscribe([this](const SyncStatus& s) {
      const std::lock_guard lock(mutex);
      statuses.push_back(s);
    });
    return *engine;
  }

  // Writes rows straight into the outbox, both ends included, without a local change to go with
  // them. Tests that need the change itself as well go through LocalStore.
  void queue(int from, int to) {
    for (int n = from; n <= to; ++n) {
      db->execute(
          "INSERT INTO outbox (op_id, entity, entity_id, op_type, payload, hlc, user_id) "
          "VALUES (?, 'nothing', 'x', 'create', '{\"n\":1}', '0000000000001-0000-a', 'u1')",
          {opId(n)});
    }
  }

  // Returns the matching requests in the order they were made, counted from the start of the test.
  // A test with several runs or cases must therefore compare with a count taken before.
  std::vector<HttpRequest> requestsTo(const std::string& part) const {
    std::vector<HttpRequest> out;
    for (const auto& r : transport.requests()) {
      if (r.url.find(part) != std::string::npos) out.push_back(r);
    }
    return out;
  }
  // Counts requests, not successes, so a pull that fails shows here too. The back-off tests rely
  // on that.
  std::size_t pulls() const { return requestsTo("/sync/pull").size(); }
  std::vector<std::string> outbox() {
    std::vector<std::string> ids;
    for (const auto& row : db->query("SELECT op_id FROM outbox ORDER BY seq")) {
      ids.push_back(std::get<std::string>(row.at("op_id")));
    }
    return ids;
  }
  // Reads the first column of the first row, which must be an integer. A count(*) query gives one
  // row even on an empty table, so at(0) holds.
  std::int64_t count(const std::string& sql) {
    return std::get<std::int64_t>(db->query(sql).at(0).begin()->second);
  }
  // Needs at least one published status, because back() on an empty vector is undefined.
  SyncStatus lastStatus() {
    const std::lock_guard lock(mutex);
    return statuses.back();
  }
};

// ---- push

TEST_F(SyncEngineTest, PushSendsTheOutboxOldestFirstInBatchesOfAHundred) {
  // 250 operations make batches of 100, 100 and 50, all within one run.
  queue(1, 250);
  make().syncNow().get();
  const auto pushes = requestsTo("/sync/push");
  ASSERT_EQ(pushes.size(), 3u);
  std::vector<std::string> sent;
  for (const auto& p : pushes) {
    const auto ids = pushedIds(p);
    sent.insert(sent.end(), ids.begin(), ids.end());
  }
  EXPECT_EQ(pushedIds(pushes[0]).size(), 100u);
  EXPECT_EQ(pushedIds(pushes[1]).size(), 100u);
  EXPECT_EQ(pushedIds(pushes[2]).size(), 50u);
  EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
  EXPECT_EQ(sent.front(), opId(1));
  // The payload is stored as text but must go out as a JSON object, not as a quoted string.
  // Objects of ordered_json compare with their key order, so this fixes the order of the fields as
  // well.
  EXPECT_EQ(bodyOf(pushes[0])["ops"][0], (Json{{"op_id", opId(1)},
                                               {"entity", "nothing"},
                                               {"entity_id", "x"},
                                               {"op_type", "create"},
                                               {"payload", {{"n", 1}}},
                                               {"hlc", "0000000000001-0000-a"},
                                               {"user_id", "u1"}}));
  EXPECT_TRUE(outbox().empty());
  // One pull follows all the batches, not one for each.
  EXPECT_EQ(pulls(), 1u);
}

TEST_F(SyncEngineTest, OnlyAComputerThatMayWriteAndHasQueuedWorkPushes) {
  struct Case {
    bool canWrite;
    bool queued;
    std::size_t pushes;
  };
  for (const Case c : {Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 1}}) {
    // The engine has to go before the database it works on is replaced.
    engine.reset();
    db = openInMemoryDatabase();
    // The transport keeps its requests across the cases, so each case is measured as a difference.
    const std::size_t pushesBefore = requestsTo("/sync/push").size();
    const std::size_t pullsBefore = pulls();
    if (c.queued) queue(1, 3);
    make(c.canWrite).syncNow().get();
    EXPECT_EQ(requestsTo("/sync/push").size() - pushesBefore, c.pushes) << c.canWrite << c.queued;
    // The pull happens in each case: a computer that may not write, or has nothing queued, still
    // receives changes.
    EXPECT_EQ(pulls() - pullsBefore, 1u);
  }
}

TEST_F(SyncEngineTest, UnansweredOperationsStayQueuedInTheirOrder) {
  queue(1, 50);
  pushResults = [](const Json& ops) {
    // The answer opens with an id that was never sent, which must not disturb the others. Of the
    // 50 sent, 30 are then answered and 20 stay queued, so the second batch starts at op-0031 and
    // is answered in full.
    Json out = Json::array({{{"op_id", "not-sent"}, {"status", "ok"}}});
    for (std::size_t i = 0; i < std::min<std::size_t>(30, ops.size()); ++i) {
      out.push_back({{"op_id", ops[i]["op_id"]}, {"status", "ok"}});
    }
    return out;
  };
  make().syncNow().get();
  auto pushes = requestsTo("/sync/push");
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_EQ(pushedIds(pushes[1]).front(), opId(31));
  EXPECT_EQ(pushedIds(pushes[1]).size(), 20u);
  EXPECT_TRUE(outbox().empty());

  queue(51, 55);
  // An answer that names none of the operations makes no progress. Sending the same batch again in
  // the same run could go on for ever.
  pushResults = [](const Json&) { return Json::array(); };
  engine->syncNow().get();
  EXPECT_EQ(requestsTo("/sync/push").size(), 3u);  // the run gives up after one silent batch
  EXPECT_EQ(outbox(), (std::vector<std::string>{opId(51), opId(52), opId(53), opId(54), opId(55)}));
  // The run that gave up on pushing still pulled and ended idle, so an unanswered batch is not a
  // failure.
  EXPECT_EQ(pulls(), 2u);
  EXPECT_EQ(engine->status().phase, SyncPhase::idle);
}

// The refusal undoes the change here, so this computer goes on with the server's log.
TEST_F(SyncEngineTest, ARefusedOperationIsRecordedAndUndone) {
  LocalStore store(*db);
  // Recording both makes the party here and queues the operation, so there is a local row for the
  // refusal to undo.
  store.record(SyncOp{
      "op-p1", "party", "p1", "create", {{"name", "Asha Traders"}}, "0000000000005-0000-a", "u1"});
  Json answer = {{"op_id", "op-p1"}, {"status", "rejected"}};
  // Captures `answer` by reference, so assigning to it further down changes what the server says
  // to the next push.
  pushResults = [&](const Json&) { return Json::array({answer}); };
  make().syncNow().get();

  EXPECT_TRUE(outbox().empty());
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE id = 'p1'"), 0);
  auto row = db->query("SELECT * FROM sync_rejections").at(0);
  // The answer gave no reason, so its status is stored as the reason, and the details stay NULL.
  EXPECT_EQ(std::get<std::string>(row.at("reason")), "rejected");
  EXPECT_TRUE(isNull(row.at("details")));
  EXPECT_EQ(std::get<std::string>(row.at("entity")), "party");
  // The row keeps payload, stamp and user because a retry rebuilds the operation from them.
  EXPECT_EQ(std::get<std::string>(row.at("payload")), R"({"name":"Asha Traders"})");
  EXPECT_EQ(std::get<std::string>(row.at("hlc")), "0000000000005-0000-a");
  EXPECT_EQ(std::get<std::string>(row.at("user_id")), "u1");
  // The column holds seconds, while the scheduler counts milliseconds.
  EXPECT_EQ(std::get<std::int64_t>(row.at("at")), scheduler.now() / 1000);

  // Sent again and refused again: the one row is replaced.
  answer = {{"op_id", "op-p1"},
            {"status", "rejected"},
            {"reason", "duplicate_number"},
            {"errors", {{"number", {"taken"}}}}};
  // The result lists what was moved back to the outbox, not what the server accepted: the run has
  // already ended here with a second refusal, and the id is still returned.
  EXPECT_EQ(engine->retryAll({"op-p1"}), std::vector<std::string>{"op-p1"});
  EXPECT_EQ(count("SELECT count(*) FROM sync_rejections"), 1);
  row = db->query("SELECT * FROM sync_rejections").at(0);
  EXPECT_EQ(std::get<std::string>(row.at("reason")), "duplicate_number");
  EXPECT_EQ(std::get<std::string>(row.at("details")), R"({"number":["taken"]})");
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE id = 'p1'"), 0);

  // Taken the third time: applied here again and kept.
  answer = {{"op_id", "op-p1"}, {"status", "ok"}};
  // The earlier refusal removed the party, so the retry has to apply the stored operation locally
  // again as well as send it.
  EXPECT_EQ(engine->retryAll({"op-p1"}), std::vector<std::string>{"op-p1"});
  EXPECT_EQ(count("SELECT count(*) FROM sync_rejections"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE id = 'p1'"), 1);
}

TEST_F(SyncEngineTest, RetryAllMovesOnlyCompleteRejectionsAndSyncsOnlyWhenItMovedOne) {
  queue(1, 1);
  // A null payload or stamp stores NULL, which makes a row that cannot be turned back into an
  // operation.
  const auto reject = [&](const std::string& id, const char* payload, const char* hlc) {
    db->execute(
        "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, details, at, "
        "payload, hlc, user_id) VALUES (?, 'party', 'p', 'update', 'rejected', NULL, 1, ?, ?, "
        "NULL)",
        {id, payload ? SqlValue{std::string(payload)} : SqlValue{},
         hlc ? SqlValue{std::string(hlc)} : SqlValue{}});
  };
  reject("r1", "{}", "0000000000009-0000-a");
  reject("r2", nullptr, "0000000000009-0000-a");
  reject("r3", "{}", nullptr);
  pushResults = [](const Json&) { return Json::array(); };  // keep what was sent queued
  make();

  // Only r1 has both payload and stamp. The unknown id and the two incomplete rows are passed over
  // without an error, and they do not stop r1 from moving.
  EXPECT_EQ(engine->retryAll({"missing", "r3", "r1", "r2"}), std::vector<std::string>{"r1"});
  // A retried operation joins the end of the queue, behind what was already waiting.
  EXPECT_EQ(outbox(), (std::vector<std::string>{opId(1), "r1"}));
  EXPECT_EQ(count("SELECT count(*) FROM sync_rejections"), 2);
  // One pull shows that one run served the whole call. The retry of r2 below moves nothing and so
  // starts none.
  EXPECT_EQ(pulls(), 1u);

  EXPECT_FALSE(engine->retry("r2"));
  EXPECT_EQ(pulls(), 1u);
}

// ---- pull

TEST_F(SyncEngineTest, PagesAreAppliedInOrderAndTheCursorFollowsEachPage) {
  db->setState("pull_cursor", "12");
  // The first page says there is more, so the run asks again from 20. The second ends the pull,
  // and 27 is what stays stored.
  pages.push_back(page(Json::array({wireOp("a")}), 20, true));
  pages.push_back(page(Json::array({wireOp("b")}), 27, false));
  make().syncNow().get();
  const auto pullRequests = requestsTo("/sync/pull");
  ASSERT_EQ(pullRequests.size(), 2u);
  // Own operations come too: where they landed in the log decides between changes.
  EXPECT_TRUE(pullRequests[0].url.ends_with("/sync/pull?cursor=12&limit=500&include_own=1"));
  EXPECT_TRUE(pullRequests[1].url.ends_with("/sync/pull?cursor=20&limit=500&include_own=1"));
  EXPECT_EQ(db->stateValue("pull_cursor"), "27");
}

// Another firm's expense, or one from before a restore: its cancel holds up nothing.
TEST_F(SyncEngineTest, ACancelOfAnExpenseThisComputerLacksIsPassedOver) {
  db->setState("restored_from_backup", "1");
  Json cancel = wireOp("c1");
  cancel["entity"] = "expense";
  cancel["entity_id"] = "unknown";
  cancel["op_type"] = "cancel";
  cancel["payload"] = {{"cancelled_at", "2025-04-09T10:00:00Z"}};
  pages.push_back(page(Json::array({cancel}), 9));
  make().syncNow().get();
  EXPECT_EQ(engine->status().phase, SyncPhase::idle);
  EXPECT_EQ(db->stateValue("pull_cursor"), "9");
  // The flag is cleared only by a pull that runs to its end, so this also shows that the cancel
  // did not break the page off.
  EXPECT_EQ(db->stateValue("restored_from_backup"), "0");
}

TEST_F(SyncEngineTest, AfterARestoreEveryPageAsksForOwnOperationsUntilOnePullCompletes) {
  db->setState("restored_from_backup", "1");
  pages.push_back(page(Json::array(), 5, true));
  pages.push_back(page(Json::array(), 9, true));
  make();
  transport.respondWith([this](const HttpRequest& r) {
    // The transport has already recorded the request being answered, so this refuses the second
    // pull. The page ending at 5 is applied, and the one ending at 9 stays in the script.
    if (pulls() == 2) return RecordingHttpTransport::json(500, R"({"message":"busy"})");
    return respond(r);
  });
  engine->syncNow().get();
  // The applied page keeps its cursor, but the flag stays set because the pull did not finish. The
  // next run goes on from 5 and still counts as following a restore.
  EXPECT_EQ(db->stateValue("restored_from_backup"), "1");
  EXPECT_EQ(db->stateValue("pull_cursor"), "5");

  transport.respondWith([this](const HttpRequest& r) { return respond(r); });
  // Takes the page ending at 9, which promises more, then an empty page that ends the pull. Only
  // then is the flag cleared.
  engine->syncNow().get();
  for (const auto& r : requestsTo("/sync/pull")) {
    EXPECT_TRUE(r.url.ends_with("&include_own=1")) << r.url;
  }
  EXPECT_EQ(db->stateValue("restored_from_backup"), "0");
}

TEST_F(SyncEngineTest, PulledStampsMoveTheClockPastThemAndOlderOnesLeaveItAlone) {
  // A stamp one minute ahead of this computer's time, as from a computer whose clock runs fast.
  const std::string ahead = Hlc::format(scheduler.now() + 60'000, 7, "b");
  pages.push_back(page(Json::array({wireOp("a", ahead)}), 1));
  make().syncNow().get();
  // Without a latest stamp this parses an empty text, so the assertion below fails instead of an
  // exception ending the test.
  const auto moved = Hlc::parse(clock.latest().value_or(""));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->millis, scheduler.now() + 60'000);
  EXPECT_EQ(moved->counter, 7);  // past the counter too, so a later local edit wins
  // Stamps compare as text. The same time and counter with this clock's own "a" must still be
  // smaller, so the next stamp needs a higher counter or a later time, not just another suffix.
  EXPECT_GT(clock.next(), Hlc::format(scheduler.now() + 60'000, 7, "a"));

  const auto before = clock.latest();
  // A stamp from 1000 ms after the epoch is far behind the clock, which must not go back.
  pages.push_back(page(Json::array({wireOp("b", Hlc::format(1000, 0, "b"))}), 2));
  engine->syncNow().get();
  EXPECT_EQ(clock.latest(), before);
}

TEST_F(SyncEngineTest, APageThatCannotBeAppliedRollsBackAndFailsTheRun) {
  db->setState("pull_cursor", "3");
  Json broken = wireOp("a");
  // The first operation of the page is sound and the second has no id. The page and its cursor are
  // one unit, so the cursor stays at 3 in spite of the good one.
  broken.erase("op_id");
  pages.push_back(page(Json::array({wireOp("ok"), broken}), 8));
  make();
  // A page that cannot be applied reaches the caller as an exception. When the server is
  // unreachable or answers 500, get() returns normally and only the status tells.
  EXPECT_THROW(engine->syncNow().get(), PayloadTypeError);
  EXPECT_EQ(db->stateValue("pull_cursor"), "3");
  EXPECT_EQ(engine->status().phase, SyncPhase::error);
  ASSERT_TRUE(engine->status().message);

  scheduler.advance(5s);  // the failure counts for the back-off, and the page comes again
  // The scripted page is used up, so this second pull gets an empty page that repeats cursor 3,
  // and the run ends well.
  EXPECT_EQ(pulls(), 2u);
  EXPECT_TRUE(requestsTo("/sync/pull").back().url.find("cursor=3&") != std::string::npos);
  EXPECT_EQ(engine->status().phase, SyncPhase::idle);
}

TEST_F(SyncEngineTest, APageNestedAHundredThousandDeepFailsTheRunAndTheNextRunGoesAhead) {
  db->setState("pull_cursor", "3");
  std::string deep = page(Json::array({wireOp("a")}), 8).dump();
  // Puts a further key just before the closing brace, so the text stays valid JSON and only its
  // depth is out of the ordinary.
  deep.insert(deep.size() - 1, ",\"x\":" + std::string(100'000, '[') + std::string(100'000, ']'));
  // An enqueued answer is used once, ahead of the scripted responder, so the run after the
  // back-off gets an ordinary empty page.
  transport.enqueue(RecordingHttpTransport::json(200, deep));
  make();
  // The error comes from reading the answer, before any operation is applied, so the cursor is
  // untouched.
  EXPECT_THROW(engine->syncNow().get(), ApiTypeError);
  EXPECT_EQ(db->stateValue("pull_cursor"), "3");
  EXPECT_EQ(engine->status().phase, SyncPhase::error);
  EXPECT_EQ(count("SELECT count(*) FROM sync_rejections"), 0);

  // A page is bounded by its page size and a deadline of its own, not the plain answer's.
  const HttpRequest pull = requestsTo("/sync/pull").front();
  EXPECT_EQ(pull.maxBody, SyncEngine::kPullPageBytes);
  EXPECT_EQ(pull.deadline, SyncEngine::kPullPageDeadline);

  scheduler.advance(5s);
  EXPECT_EQ(pulls(), 2u);
  EXPECT_EQ(engine->status().phase, SyncPhase::idle);
}

// Fills the database with documents of several firms, then lets a pulled page announce which firms
// this computer may see. The store works on the fixture's database, so a test that opens a new
// database has to make a new store too.
class FirmScopeTest : public SyncEngineTest {
 protected:
  const std::string firstFirm = DeterministicId::firm("biz-1");
  std::unique_ptr<LocalStore> store = std::make_unique<LocalStore>(*db);

  void apply(const SyncOp& op) {
    db->transaction([&] { store->apply(op); });
  }
  SyncOp op(std::string entity, std::string id, std::string type, Payload payload) {
    return SyncOp{"op-" + id + type,      entity, id, type, std::move(payload),
                  "0000000000001-0000-a", "u1"};
  }
  // Makes bill b1 in firm f1, b2 in f2 and b3 without a firm, and a payment in f2 allocated to b2.
  // The item tracks stock, so the bills have stock rows to drop as well. The party's opening
  // balance gives a ledger entry that belongs to no bill.
  void documentsInThreeFirms() {
    apply(op("item", "i1", "create", {{"name", "Soap"}, {"track_stock", true}}));
    apply(op("party", "p1", "create",
             {{"name", "Asha"},
              {"opening_balance_paise", 500},
              {"opening_balance_date", "2025-04-01"}}));
    for (const auto& [billId, firm] :
         std::vector<std::pair<std::string, Json>>{{"b1", "f1"}, {"b2", "f2"}, {"b3", nullptr}}) {
      Payload p = store_test::bill("sale", {store_test::line(billId + "-l1", "i1")});
      p["firm_id"] = firm;
      p["number"] = billId == "b1" ? 1 : billId == "b2" ? 2 : 3;
      apply(op("invoice", billId, "finalize", p));
    }
    apply(op("payment", "pay2", "create",
             {{"party_id", "p1"},
              {"direction", "in"},
              {"mode", "cash"},
              {"amount_paise", 100},
              {"paid_on", "2025-04-10"},
              {"firm_id", "f2"},
              {"allocations", {{{"id", "a2"}, {"invoice_id", "b2"}, {"amount_paise", 100}}}}}));
  }
  // Adds up the bill's rows in four tables. Zero means that no trace of it is left, and an
  // unchanged sum that none of its rows were lost.
  std::int64_t documentRows(const std::string& billId) {
    return count("SELECT (SELECT count(*) FROM invoices WHERE id = '" + billId +
                 "') + (SELECT count(*) FROM invoice_lines WHERE invoice_id = '" + billId +
                 "') + (SELECT count(*) FROM ledger_entries WHERE source_id = '" + billId +
                 "') + (SELECT count(*) FROM stock_movements WHERE source_id = '" + billId + "')");
  }
};

TEST_F(FirmScopeTest, ANarrowerScopeDropsTheOtherFirmsAndPullsAgainWithOwnOperations) {
  documentsInThreeFirms();
  const std::int64_t b1Rows = documentRows("b1");
  const std::int64_t openingRows =
      count("SELECT count(*) FROM ledger_entries WHERE source_type = 'opening'");
  // Without rows to begin with, the checks for zero and for equality below would pass without
  // proving anything.
  ASSERT_GT(b1Rows, 0);
  ASSERT_GT(documentRows("b3"), 0);
  ASSERT_GT(openingRows, 0);
  db->setState("pull_cursor", "40");
  Json narrowed = page(Json::array(), 40);
  narrowed["firm_scope"] = Json::array({"f1"});
  // The page is needed twice. The first, at cursor 40, brings the new scope, which drops documents
  // and starts again from 0. The second brings the same scope, now unchanged, so the run ends
  // after two pulls.
  pages = {narrowed, narrowed};
  make().syncNow().get();

  EXPECT_EQ(documentRows("b1"), b1Rows);
  EXPECT_EQ(documentRows("b2"), 0);
  EXPECT_EQ(documentRows("b3"), 0);  // no firm: the first firm's, which is not allowed
  EXPECT_EQ(count("SELECT count(*) FROM payments"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM payment_allocations"), 0);
  // Parties, items and opening balances are shared between firms, so a narrower scope leaves them
  // alone.
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries WHERE source_type = 'opening'"),
            openingRows);
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM items"), 1);

  const auto pullRequests = requestsTo("/sync/pull");
  ASSERT_EQ(pullRequests.size(), 2u);
  EXPECT_TRUE(pullRequests[0].url.ends_with("cursor=40&limit=500&include_own=1"));
  EXPECT_TRUE(pullRequests[1].url.ends_with("cursor=0&limit=500&include_own=1"));
  EXPECT_EQ(db->stateValue("firm_scope"), "f1");
  // Back at 0 because the pull from the start has completed.
  EXPECT_EQ(db->stateValue("firm_reread"), "0");
}

TEST_F(FirmScopeTest, TheSameScopeChangesNothingAndOtherScopesDropAsTheySay) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    Json scope;
    bool changed;
    std::int64_t billsLeft;
  };
  // The stored scope is a comma-joined text, and documents are dropped only when it changes: in
  // the first case b2 and b3 stay although the scope is f1. With f1 and the first firm, b1 and b3
  // remain. With f2 and f1, b1 and b2 remain and b3 goes.
  const std::vector<Case> cases = {
      {"unchanged list", "f1", Json::array({"f1"}), false, 3},
      {"all stays all", std::nullopt, nullptr, false, 3},
      {"null after a list widens without dropping", "f1", nullptr, true, 3},
      {"the first firm keeps bills without a firm", std::nullopt, Json::array({"f1", firstFirm}),
       true, 2},
      {"an empty list drops every document", std::nullopt, Json::array(), true, 0},
      {"another order counts as a change", "f1,f2", Json::array({"f2", "f1"}), true, 2},
  };
  for (const auto& c : cases) {
    engine.reset();
    db = openInMemoryDatabase();
    store = std::make_unique<LocalStore>(*db);
    const std::size_t pullsBefore = pulls();
    documentsInThreeFirms();
    if (c.stored) db->setState("firm_scope", *c.stored);
    db->setState("pull_cursor", "9");
    Json answer = page(Json::array(), 9);
    answer["firm_scope"] = c.scope;
    // An unchanged scope uses only the first of the two pages. A changed one needs both.
    pages = {answer, answer};
    make().syncNow().get();
    EXPECT_EQ(count("SELECT count(*) FROM invoices"), c.billsLeft) << c.name;
    EXPECT_EQ(pulls() - pullsBefore, c.changed ? 2u : 1u) << c.name;
    EXPECT_EQ(requestsTo("/sync/pull").back().url.ends_with("cursor=0&limit=500&include_own=1"),
              c.changed)
        << c.name;
  }
}

// ---- status, back-off and timers

TEST_F(SyncEngineTest, TheStatusShowsEachRunAndKeepsTheLastSyncThroughFailures) {
  make();
  EXPECT_EQ(engine->status(), SyncStatus{});
  engine->syncNow().get();
  const std::optional<DateTime> synced = DateTime::fromUnixMillis(scheduler.now());
  // Exactly two entries, so subscribing by itself publishes nothing.
  EXPECT_EQ(statuses, (std::vector<SyncStatus>{{SyncPhase::syncing, std::nullopt, std::nullopt},
                                               {SyncPhase::idle, synced, std::nullopt}}));

  failWith = 0;
  // Moves time on, so that the kept time of the last sync differs from the present one and a
  // failure that overwrote it would show.
  scheduler.advance(10s);
  engine->syncNow().get();
  EXPECT_EQ(lastStatus(), (SyncStatus{SyncPhase::offline, synced, "No internet connection."}));

  failWith = 500;
  failMessage = "Down for upkeep";
  // A sync asked for directly runs at once and does not wait for the back-off of the failure
  // before it.
  engine->syncNow().get();
  EXPECT_EQ(lastStatus(), (SyncStatus{SyncPhase::error, synced, "Down for upkeep"}));

  failWith.reset();
  engine->syncNow().get();
  EXPECT_EQ(lastStatus(),
            (SyncStatus{SyncPhase::idle, DateTime::fromUnixMillis(scheduler.now()), std::nullopt}));
}

TEST_F(SyncEngineTest, FailuresBackOffFromFiveSecondsToFiveMinutes) {
  failWith = 0;
  make().syncNow().get();
  // The wait doubles from 5 s. After 160 it would be 320, so it is held at 300, and the repeated
  // 300s show that it stays there. Each wait is checked one millisecond before it is due and again
  // when it is due.
  for (const int seconds : {5, 10, 20, 40, 80, 160, 300, 300, 300, 300}) {
    const std::size_t before = pulls();
    scheduler.advance(std::chrono::milliseconds(seconds * 1000 - 1));
    EXPECT_EQ(pulls(), before) << seconds;
    scheduler.advance(1ms);
    EXPECT_EQ(pulls(), before + 1) << seconds;
  }

  // A success resets the count, so the next failure waits 5 s again.
  failWith.reset();
  scheduler.advance(300s);
  EXPECT_EQ(engine->status().phase, SyncPhase::idle);
  failWith = 0;
  engine->syncNow().get();
  const std::size_t before = pulls();
  scheduler.advance(5s);
  EXPECT_EQ(pulls(), before + 1);
}

TEST_F(SyncEngineTest, TheRandomPartAddsUpToTwoSeconds) {
  failWith = 0;
  make(true, 2).syncNow().get();
  // 5 s for the first failure and the 2 s extra make 7000 ms, so nothing may happen at 6999.
  scheduler.advance(6999ms);
  EXPECT_EQ(pulls(), 1u);
  scheduler.advance(1ms);
  EXPECT_EQ(pulls(), 2u);
}

TEST_F(SyncEngineTest, ABurstOfChangesSyncsOnceAfterTheLastAndTheMinuteTimerKeepsGoing) {
  make().start();
  // Starting syncs at once, without waiting for the first minute to pass.
  EXPECT_EQ(pulls(), 1u);
  LocalStore store(*db);
  for (int i = 0; i < 3; ++i) {
    store.record(SyncOp{opId(i),
                        "party",
                        "p" + std::to_string(i),
                        "create",
                        {{"name", "P"}},
                        "0000000000001-0000-a",
                        std::nullopt});
    // The changes fall at 0, 500 and 1000 ms, and each starts the wait of 1500 ms anew. The sync
    // is therefore due at 2500 ms.
    scheduler.advance(500ms);
  }
  scheduler.advance(999ms);  // 1499 ms after the last change
  EXPECT_EQ(requestsTo("/sync/push").size(), 0u);
  scheduler.advance(1ms);
  EXPECT_EQ(requestsTo("/sync/push").size(), 1u);
  EXPECT_EQ(pushedIds(requestsTo("/sync/push")[0]).size(), 3u);
  EXPECT_EQ(pulls(), 2u);
  scheduler.advance(1500ms);  // the push emptied the outbox: that change syncs too
  EXPECT_EQ(pulls(), 3u);

  scheduler.advance(56s - 1ms);  // 4 s have passed since the start
  EXPECT_EQ(pulls(), 3u);
  scheduler.advance(1ms);  // 60 s after the start
  EXPECT_EQ(pulls(), 4u);
  scheduler.advance(60s);
  EXPECT_EQ(pulls(), 5u);
}

TEST_F(SyncEngineTest, AfterDisposeNothingRunsOrIsPublished) {
  // The failed first run leaves a back-off timer waiting beside the minute timer, so dispose has
  // both to cancel. The change recorded afterwards must not start another.
  failWith = 0;
  make().start();
  const std::size_t published = statuses.size();
  engine->dispose();
  LocalStore(*db).record(SyncOp{
      opId(1), "party", "p", "create", {{"name", "P"}}, "0000000000001-0000-a", std::nullopt});
  scheduler.advance(10min);
  EXPECT_EQ(pulls(), 1u);
  EXPECT_EQ(statuses.size(), published);
  EXPECT_EQ(scheduler.pending(), 0u);
}

// A commit's notice reaches the listeners one after another; an engine that ends while
// an earlier listener is still being called must not be called after it has gone.
TEST_F(SyncEngineTest, AnEngineEndedDuringADeliveryOfTheOutboxWatchIsNotCalledAfterwards) {
  std::atomic<bool> delivering = false;
  // Subscribed before the engine exists, so it is called first and holds up the delivery while the
  // engine is still waiting for its turn.
  const auto slow = db->tableChanges().subscribe([&](const std::set<std::string>& tables) {
    if (!tables.count("outbox")) return;
    delivering = true;
    std::this_thread::sleep_for(300ms);
  });
  make().start();
  std::thread writer([&] { queue(1, 1); });
  // Bounded to about two seconds, so a notice that never comes fails the test instead of hanging
  // it.
  for (int i = 0; i < 2000 && !delivering; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(delivering);
  // Ends the engine while the writer's thread still sleeps in the listener above. The delivery
  // then goes on and must pass the engine over.
  engine.reset();
  // Waits until the delivery has run to its end, so a late call to the engine would fall within
  // the test.
  writer.join();
  db->tableChanges().unsubscribe(slow);
}

// ---- single flight and pause, with the engine's own thread

class BlockingServerTest : public SyncEngineTest {
 protected:
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::promise<void> arrivedPromise;
  std::future<void> arrived = arrivedPromise.get_future();
  bool first = true;

  void SetUp() override {
    transport.respondWith([this](const HttpRequest& r) {
      // Only the first request blocks. A promise can be set only once, so a second pass through
      // here would throw. The wait comes before respond takes the mutex, which stays free
      // meanwhile.
      if (std::exchange(first, false)) {
        arrivedPromise.set_value();
        opened.wait();
      }
      return respond(r);
    });
  }
};

TEST_F(BlockingServerTest, RequestsDuringARunJoinIt) {
  make(true, 0, false);
  std::shared_future<void> one = engine->syncNow();
  arrived.wait();
  std::shared_future<void> two = engine->syncNow();
  EXPECT_EQ(two.wait_for(0s), std::future_status::timeout);
  gate.set_value();
  one.get();
  two.get();
  // Both callers were served by one run, and neither future was ready before it ended.
  EXPECT_EQ(pulls(), 1u);
  engine->syncNow().get();  // after the run, a new one
  EXPECT_EQ(pulls(), 2u);
}

TEST_F(BlockingServerTest, PauseWaitsForTheRunAndHoldsLaterOnesUntilResume) {
  make(true, 0, false);
  std::shared_future<void> running = engine->syncNow();
  arrived.wait();
  // Pause blocks until the run is over, so it needs a thread of its own while this one opens the
  // gate.
  auto paused = std::async(std::launch::async, [this] { engine->pause(); });
  EXPECT_EQ(paused.wait_for(50ms), std::future_status::timeout);
  gate.set_value();
  paused.get();
  running.get();

  // Both requests made during the pause wait for the same run: after resume there is one more
  // pull, not two.
  std::shared_future<void> held = engine->syncNow();
  std::shared_future<void> joined = engine->syncNow();
  EXPECT_EQ(held.wait_for(50ms), std::future_status::timeout);
  EXPECT_EQ(pulls(), 1u);
  engine->resume();
  held.get();
  joined.get();
  EXPECT_EQ(pulls(), 2u);
}

// An engine replaced while its run waits for the server (its business's device changed)
// and the engine that replaces it share the database's gate: a restore's pause returns only
// once the old run has ended, and the new engine's run waits at the gate until resume.
TEST_F(BlockingServerTest, TheGateWaitsForAReplacedEnginesRunAndHoldsTheNewEngines) {
  auto gateOfTheDatabase = std::make_shared<SyncGate>();
  SyncEngine::Options options;
  options.gate = gateOfTheDatabase;
  auto replaced =
      std::make_unique<SyncEngine>(api, "biz-1", true, *db, "dev-1", &clock, scheduler, options);
  std::shared_future<void> running = replaced->syncNow();
  arrived.wait();
  // Disposing does not end the request already waiting at the server. The old run still counts at
  // the gate, which is why the pause below has to wait.
  replaced->dispose();
  SyncEngine current(api, "biz-1", true, *db, "dev-0", &clock, scheduler, options);

  auto paused = std::async(std::launch::async, [&] { gateOfTheDatabase->pause(); });
  EXPECT_EQ(paused.wait_for(100ms), std::future_status::timeout);
  gate.set_value();
  paused.get();
  running.get();
  // Counted after the old run has ended, so whatever it sent is not taken for a request of the new
  // engine.
  const std::size_t before = pulls();

  std::shared_future<void> held = current.syncNow();
  EXPECT_EQ(held.wait_for(100ms), std::future_status::timeout);
  EXPECT_EQ(pulls(), before);
  gateOfTheDatabase->resume();
  held.get();
  EXPECT_EQ(pulls(), before + 1);
  replaced.reset();
}

}  // namespace
}  // namespace morvane
