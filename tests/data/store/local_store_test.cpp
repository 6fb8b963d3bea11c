// Recording operations: the outbox row in the same transaction, all or nothing for a
// list, unknown pairs queued but without effect, and the payload readers.
#include "data/store/local_store.h"

#include "data/local/database_errors.h"
#include "data/store/payload_readers.h"
#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using LocalStoreRecording = StoreTest;

// Recording does two things: it changes the local table and queues the operation for sending. The
// null phone has to survive in the queued text, since the payload readers treat a null and a
// missing key differently.
TEST_F(LocalStoreRecording, RecordAppliesAndQueuesWithCompactPayload) {
  store.record(op("party", "p1", "create", {{"name", "A"}, {"phone", nullptr}}, "h1"));
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE id = 'p1'"), 1);
  const auto row = db->query("SELECT * FROM outbox").at(0);
  EXPECT_EQ(std::get<std::string>(row.at("payload")), R"({"name":"A","phone":null})");
  EXPECT_EQ(std::get<std::string>(row.at("entity")), "party");
  EXPECT_EQ(std::get<std::string>(row.at("user_id")), "u1");
}

TEST_F(LocalStoreRecording, UnknownPairsChangeNothingButAreQueued) {
  const auto before = everyTable();
  // Three of these have no handler: an unknown entity, a type that party does not have, and an
  // entity name in the wrong case. The item_price create does have one, but its payload gives just
  // a price, and it too changes no table.
  std::vector<SyncOp> ops = {op("nothing", "x", "create", {{"a", 1}}),
                             op("party", "p1", "cancel", {{"name", "A"}}),
                             op("Party", "p1", "create", {{"name", "A"}}),
                             op("item_price", "ip", "create", {{"price_paise", 100}})};
  for (const auto& o : ops) store.record(o);
  auto after = everyTable();
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), 4);
  // Tables are matched by index, so this relies on everyTable listing them in the order of
  // allTables. The outbox and local_state are left out, because recording is meant to write to
  // both.
  for (std::size_t t = 0; t < after.size(); ++t) {
    // The queue: the outbox, and the undo of each kept in the local state.
    const auto table = db->allTables()[t]->tableName();
    if (table != "outbox" && table != "local_state") {
      EXPECT_EQ(after[t], before[t]);
    }
  }
}

// A pulled change of a row this computer does not hold (another firm's document, or one
// from before a restore) changes nothing and fails nothing, so the pull goes on.
TEST_F(LocalStoreRecording, AChangeOfARowThisComputerLacksChangesNothing) {
  // One payload serves all the pairs, so it holds the fields that the different handlers read: a
  // cancel time, a delete time, a base version, a name, a filing date and lines. That way a change
  // is dropped because its row is missing, not because a field is.
  const Payload change = {{"cancelled_at", "2025-04-09T10:00:00Z"},
                          {"deleted_at", "2025-04-09T10:00:00Z"},
                          {"base_version", 1},
                          {"name", "Renamed"},
                          {"filed_on", "2025-05-01"},
                          {"lines", Payload::array()},
                          {"invoice_date", "2025-04-09"}};
  const std::pair<const char*, const char*> pairs[] = {
      {"expense", "cancel"},       {"staff_payment", "cancel"},  {"money_movement", "cancel"},
      {"invoice", "cancel"},       {"invoice", "edit"},          {"invoice", "delete"},
      {"invoice", "restore"},      {"payment", "cancel"},        {"payment", "delete"},
      {"payment", "restore"},      {"stock_transfer", "cancel"}, {"party", "update"},
      {"party", "delete"},         {"party", "restore"},         {"item", "update"},
      {"item", "delete"},          {"item", "restore"},          {"price_list", "update"},
      {"price_list", "delete"},    {"price_list", "restore"},    {"batch", "update"},
      {"business", "update"},      {"tax_rate", "update"},       {"tax_component", "update"},
      {"tds_tcs_rate", "update"},  {"godown", "update"},         {"firm", "update"},
      {"gst_filing", "update"},    {"gst_filing", "delete"},     {"gst_filing", "restore"},
      {"staff", "update"},         {"staff", "delete"},          {"staff", "restore"},
      {"money_account", "update"}, {"money_account", "delete"},  {"repeat_bill", "update"},
      {"repeat_bill", "delete"},
  };
  const auto before = everyTable();
  for (const auto& [entity, type] : pairs) {
    EXPECT_NO_THROW(apply(op(entity, "missing", type, change, "0009"))) << entity << " " << type;
  }
  // Only the marks that keep each dropped change dropped, should the log be read again.
  EXPECT_GT(db->execute("DELETE FROM local_state WHERE key LIKE 'dropped/%'"), 0);
  EXPECT_TRUE(unchanged(before));
}

// The copy keeps all of the first operation except the payload. The name then tells which of the
// two stood, and the single outbox row shows that the failed one was not queued.
TEST_F(LocalStoreRecording, RecordingTheSameOperationTwiceFailsAndKeepsTheFirst) {
  const SyncOp first = op("party", "p1", "create", {{"name", "A"}});
  store.record(first);
  SyncOp again = first;
  again.payload = {{"name", "B"}};
  EXPECT_THROW(store.record(again), DatabaseError);
  EXPECT_EQ(text("SELECT name FROM parties"), "A");
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), 1);
}

TEST_F(LocalStoreRecording, RecordAllIsAllOrNothing) {
  // An empty list is accepted and queues nothing.
  store.recordAll({});
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);

  store.record(op("party", "p0", "create", {{"name", "Before"}}));
  const auto before = everyTable();
  // The failing operation is last on purpose. By then the list holds a create with an opening
  // balance and an update of an existing party, so rows, postings and queue entries would remain
  // if the list were not undone as a whole.
  const std::vector<SyncOp> ops = {
      op("party", "p1", "create",
         {{"name", "A"}, {"opening_balance_paise", 500}, {"opening_balance_date", "2025-04-01"}}),
      op("party", "p0", "update", {{"name", "Changed"}}, "9"),
      op("party", "p2", "create", {{"name", nullptr}})};
  EXPECT_THROW(store.recordAll(ops), PayloadTypeError);
  EXPECT_TRUE(unchanged(before));

  store.recordAll({ops[0], ops[1]});
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), 3);
  // p0 took place 1, so the two operations take 2 and 3. The failed attempt before them used up no
  // places.
  EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE seq = 3 AND entity_id = 'p0'"), 1);
  EXPECT_EQ(balance("receivables"), 500);
}

// Operations recorded together are kept, each with its undo, under the places that
// recording them one by one gives, with the latest stamp applied, after those kept before.
TEST_F(LocalStoreRecording, OperationsRecordedTogetherAreKeptAsWhenRecordedOneByOne) {
  // The stamps run 2, 4, 3, so the latest is not the last one in the list. Keeping the stamp of
  // the last operation would store 3 where 4 is expected.
  const std::vector<SyncOp> ops = {
      op("party", "p1", "create", {{"name", "A"}}, "0000000000002-0000-a"),
      op("party", "p1", "update", {{"name", "B"}}, "0000000000004-0000-a"),
      op("party", "p2", "create", {{"name", "C"}}, "0000000000003-0000-a")};
  const SyncOp first = op("party", "p0", "create", {{"name", "Before"}});
  // Reads both tables in a fixed order so that two databases can be compared directly.
  const auto kept = [](AppDatabase& database) {
    return std::pair(database.query("SELECT key, value FROM local_state ORDER BY key"),
                     database.query("SELECT * FROM outbox ORDER BY seq"));
  };
  store.record(first);
  store.recordAll(ops);

  // The second store gets the same operation objects and the same clock, so a difference can come
  // only from recording them together or one by one.
  const auto oneByOne = openInMemoryDatabase();
  LocalStore other(*oneByOne, [this] { return now; });
  other.record(first);
  for (const SyncOp& o : ops) other.record(o);
  const auto [state, outbox] = kept(*db);
  EXPECT_EQ(state, kept(*oneByOne).first);
  EXPECT_EQ(outbox, kept(*oneByOne).second);
  EXPECT_EQ(state.size(), 6u);  // four kept, the next place and the applied stamp
  // Four operations took places 1 to 4, so the next free one is 5.
  EXPECT_EQ(*db->stateValue("unconfirmed_next"), "5");
  EXPECT_EQ(*db->stateValue("applied_stamp"), "0000000000004-0000-a");
}

// A page reads whether an item tracks stock once, but an item operation within the page
// (a new item, a change of its flag) is seen by every bill after it.
TEST_F(LocalStoreRecording, APageSeesTheItemOperationsItApplies) {
  // The item starts as untracked and "new" does not exist yet, so the first bill of the page finds
  // no tracked item at all.
  addItem("known", false);
  // The item operations sit between the bills, so an answer kept from an earlier bill would be
  // wrong for a later one. Tracking is off for both at b1 and on for both at b2, and for g1 it is
  // off again for "new" alone.
  const std::vector<SyncOp> page = {
      op("invoice", "b1", "finalize", bill("sale", {line("b1-1", "known"), line("b1-2", "new")})),
      op("item", "new", "create", {{"name", "New"}, {"track_stock", true}}),
      op("item", "known", "update", {{"track_stock", true}}, "0000000000002-0000-a"),
      op("invoice", "b2", "finalize", bill("sale", {line("b2-1", "known"), line("b2-2", "new")})),
      op("item", "new", "update", {{"track_stock", false}}, "0000000000003-0000-a"),
      op("goods_in", "g1", "create",
         {{"invoice_date", "2025-04-10"},
          {"total_paise", 0},
          {"lines",
           Payload::array({{{"id", "g1-1"}, {"item_id", "new"}, {"qty_milli", 1000}},
                           {{"id", "g1-2"}, {"item_id", "known"}, {"qty_milli", 1000}}})}}),
  };
  db->transaction([&] {
    // A single Page handles the whole list, inside one transaction. Making a new one for each
    // operation would leave nothing remembered between them, and the test would pass without
    // testing anything.
    LocalStore::Page applied(store);
    for (const SyncOp& o : page) applied.apply(o);
  });
  const auto moved = [&](const std::string& lineId) {
    return count("SELECT count(*) FROM stock_movements WHERE source_id = ?", {lineId});
  };
  // The lines of b1 stay without movements even though both items track stock later. A change of
  // the flag affects the documents after it and does not post earlier ones again.
  EXPECT_EQ(moved("b1-1"), 0);
  EXPECT_EQ(moved("b1-2"), 0);
  EXPECT_EQ(moved("b2-1"), 1);
  EXPECT_EQ(moved("b2-2"), 1);
  EXPECT_EQ(moved("g1-1"), 0);
  EXPECT_EQ(moved("g1-2"), 1);
}

// The bills of a page fill the column lists of the bill before; each must store the rows
// it stores alone, whatever the bill before held: more lines, longer texts, a text where
// it has none, or a bill that failed half read.
TEST_F(LocalStoreRecording, EachBillOfAPageStoresTheRowsItStoresAlone) {
  // This bill fills as much as possible: three lines, long texts, serials and details. Whatever it
  // leaves behind in reused lists would show up in the smaller bills that follow.
  Payload wide = bill("sale",
                      {line("w-1", "item-with-a-long-identifier-0001"), line("w-2", "x"),
                       line("w-3", std::nullopt)},
                      "2025-04-10", "a-party-with-an-identifier-longer-than-small");
  wide["notes"] = std::string(80, 'n');
  wide["cash_customer_name"] = "A customer with a long name";
  wide["transport"] = {{"vehicle", "KA-01"}};
  wide["lines"][0]["serials"] = {"S-0001", "S-0002"};
  wide["lines"][1]["details"] = {{"colour", "red"}};
  Payload failing = bill("sale", {line("f-1", "x"), line("f-2", "x")});
  // The wrong value is on the second line, so the first has already been read when the bill fails.
  // This leaves the reused lists half filled for the next one.
  failing["lines"][1]["qty_milli"] = "two";
  Payload narrow = bill("sale", {line("n-1", std::nullopt)}, "2025-05-01", "p");
  narrow["type"] = "estimate";
  // The order matters. The narrow bill comes right after the failed one, and the wide bill returns
  // last, so the lists have to shrink and then grow again.
  const std::vector<SyncOp> ops = {
      op("invoice", "w", "finalize", wide), op("invoice", "f", "finalize", failing),
      op("invoice", "n", "finalize", narrow), op("invoice", "w2", "finalize", wide)};
  const auto rowsOf = [](AppDatabase& database) {
    std::string out;
    for (const char* sql : {"SELECT * FROM invoices ORDER BY id",
                            "SELECT * FROM invoice_lines ORDER BY invoice_id, position"}) {
      for (const auto& row : database.query(sql)) {
        for (const auto& [name, value] : row) {
          out += name + "=";
          if (const auto* t = std::get_if<std::string>(&value)) out += *t;
          if (const auto* i = std::get_if<std::int64_t>(&value)) out += std::to_string(*i);
          // A NULL is written out as a word, so it differs from an empty text. Mixing up the two
          // is just what a value left over from another bill could cause.
          out += isNull(value) ? "NULL;" : ";";
        }
        out += "\n";
      }
    }
    return out;
  };

  db->transaction([&] {
    LocalStore::Page applied(store);
    for (const SyncOp& o : ops) {
      // The failure is caught inside the loop, so the transaction and the Page go on to the next
      // bill. Just the type error is expected, and another exception would still fail the test.
      try {
        applied.apply(o);
      } catch (const PayloadTypeError&) {
      }
    }
  });
  const auto alone = openInMemoryDatabase();
  LocalStore aloneStore(*alone, [this] { return now; });
  for (const SyncOp& o : ops) {
    // Here each bill has its own transaction and no shared Page, which gives the rows that the
    // page has to match.
    alone->transaction([&] {
      try {
        aloneStore.apply(o);
      } catch (const PayloadTypeError&) {
      }
    });
  }
  // These two counts give the comparison its meaning: the last wide bill is really stored with its
  // three lines, and the failed bill left no header.
  EXPECT_EQ(count("SELECT count(*) FROM invoice_lines WHERE invoice_id = 'w2'"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM invoices WHERE id = 'f'"), 0);
  EXPECT_EQ(rowsOf(*db), rowsOf(*alone));
}

// Lists the known pairs by hand, as a second source to check the lookup against. An entity or type
// added to the store has to be added here too.
TEST_F(LocalStoreRecording, EveryPairOfTheDispatchTableHasAHandler) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> pairs = {
      {"business", {"update"}},
      {"tax_rate", {"create", "update"}},
      {"tax_component", {"create", "update"}},
      {"tds_tcs_rate", {"create", "update"}},
      {"party", {"create", "update", "delete", "restore"}},
      {"item", {"create", "update", "delete", "restore"}},
      {"item_price", {"create"}},
      {"batch", {"create", "update"}},
      {"stock_adjustment", {"create"}},
      {"price_list", {"create", "update", "delete", "restore"}},
      {"price_list_price", {"create", "update"}},
      {"party_price", {"create", "update"}},
      {"container_return", {"create"}},
      {"service_reminder", {"create", "update"}},
      {"godown", {"create", "update"}},
      {"firm", {"create", "update"}},
      {"stock_transfer", {"create", "cancel"}},
      {"invoice_series", {"create"}},
      {"invoice", {"finalize", "edit", "cancel", "delete", "restore"}},
      {"goods_in", {"create", "edit", "cancel", "delete", "restore"}},
      {"goods_out", {"create", "edit", "cancel", "delete", "restore"}},
      {"gst_filing", {"create", "update", "delete", "restore"}},
      {"payment", {"create", "cancel", "delete", "restore"}},
      {"staff", {"create", "update", "delete", "restore"}},
      {"attendance", {"create", "update"}},
      {"staff_payment", {"create", "cancel"}},
      {"expense", {"create", "cancel"}},
      {"money_account", {"create", "update", "delete"}},
      {"money_movement", {"create", "cancel"}},
      {"repeat_bill", {"create", "update", "delete"}}};
  std::size_t known = 0;
  for (const auto& [entity, types] : pairs) {
    for (const char* type : types) {
      EXPECT_NE(LocalStore::handlerFor(entity, type), nullptr) << entity << " " << type;
      ++known;
    }
  }
  // The totals guard the list itself. A pair removed from it by accident would otherwise just go
  // unchecked.
  EXPECT_EQ(pairs.size(), 30u);
  EXPECT_EQ(known, 78u);
  // A known entity with a type it lacks gives a null pointer and does not fall back to another
  // handler, so callers have to test the result.
  for (const auto& [entity, type] :
       std::vector<std::pair<const char*, const char*>>{{"business", "create"},
                                                        {"invoice", "update"},
                                                        {"payment", "update"},
                                                        {"money_account", "restore"},
                                                        {"repeat_bill", "restore"},
                                                        {"batch", "delete"}}) {
    EXPECT_EQ(LocalStore::handlerFor(entity, type), nullptr) << entity << " " << type;
  }
}

// The readers come in two kinds. _str and _int want a value of their type, while those with an n
// also accept null and give an SQL NULL. A missing key is a third case, an empty result, so an
// update can leave a column alone.
TEST(PayloadReaders, TellMissingFromNullAndCheckTypes) {
  const Payload p = {{"t", "x"}, {"n", nullptr}, {"i", 5},
                     {"f", 1.5}, {"b", true},    {"o", {{"k", 1}, {"a", "b"}}}};
  EXPECT_FALSE(_str(p, "missing"));
  EXPECT_EQ(_str(p, "t"), SqlValue{std::string("x")});
  EXPECT_THROW(_str(p, "n"), PayloadTypeError);
  EXPECT_EQ(_nstr(p, "n"), SqlValue{});
  EXPECT_THROW(_nstr(p, "i"), PayloadTypeError);
  EXPECT_EQ(_int(p, "i"), SqlValue{std::int64_t{5}});
  // There is no silent conversion: 1.5 is not cut to 1, true is not taken as 1, and 5 is not taken
  // as true. A real boolean is stored as the integer 1.
  EXPECT_THROW(_int(p, "f"), PayloadTypeError);
  EXPECT_THROW(_nint(p, "b"), PayloadTypeError);
  EXPECT_EQ(_bool(p, "b"), SqlValue{std::int64_t{1}});
  EXPECT_THROW(_nbool(p, "i"), PayloadTypeError);
  // JSON is stored without spaces and in the order the keys were given, with k before a.
  EXPECT_EQ(_njson(p, "o"), SqlValue{std::string(R"({"k":1,"a":"b"})")});
  EXPECT_EQ(_njson(p, "n"), SqlValue{});
  EXPECT_FALSE(_njson(p, "missing"));
}

// objectsIn gives pointers into the payload itself, which the address checks prove, so they are
// valid only while that payload lives and is not changed. objects gives copies that do not depend
// on it.
TEST(PayloadReaders, ListsOfObjectsAreReadInPlaceOrCopiedWithTheSameChecks) {
  const Payload p = {{"lines", {{{"id", "a"}}, {{"id", "b"}}}},
                     {"n", nullptr},
                     {"mixed", {{{"id", "a"}}, 5}},
                     {"o", {{"k", 1}}}};
  const std::vector<const Payload*> in = payload::objectsIn(p, "lines");
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0], &p.at("lines").at(0));
  EXPECT_EQ(in[1], &p.at("lines").at(1));
  EXPECT_EQ(payload::objects(p, "lines"), (std::vector<Payload>{*in[0], *in[1]}));
  // A null list counts as absent for optObjects, while the two required readers refuse it.
  EXPECT_FALSE(payload::optObjects(p, "n"));
  // Four ways to be wrong: no key, a null, a list whose second element is a number, and an object
  // where a list belongs. Both readers must refuse the same inputs, so that one can replace the
  // other.
  for (const char* key : {"missing", "n", "mixed", "o"}) {
    EXPECT_THROW(payload::objectsIn(p, key), PayloadTypeError) << key;
    EXPECT_THROW(payload::objects(p, key), PayloadTypeError) << key;
  }
}

}  // namespace
}  // namespace morvane::store_test
