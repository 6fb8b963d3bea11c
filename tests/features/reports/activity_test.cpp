// The change log: the sentence of an entry in English, the requests and pages of the
// model against the fake server, and the English document it shares.
#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>

#include "core/money/money.h"
#include "data/remote/api_exception.h"
#include "data/remote/curl_http_transport.h"
#include "features/reports/activity_model.h"
#include "features/reports/activity_text.h"
#include "l10n/app_localizations.h"
#include "support/fake_server/fake_server.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Checks the change log in three steps: the sentence made from one entry, the queries and paging
// state of the model, and the CSV made from loaded entries. Log connects a real HTTP client to the
// fake server, and its load() drives the model by hand through start, request, and finish or fail.
// The model tests script an answer before each such load, then compare the query sent and the
// state left behind. Entries are built by entryJson(), so the expected names and times go back to
// its fixed fields.
const AppLocalizations en = lookupAppLocalizations("en");

// The number that starts "hlc" is in milliseconds and names the same instant as "received_at". The
// entity id is always "e1", which the lookups and expected sentences rely on.
Json entryJson(std::int64_t seq, std::string entity, std::string op, Json details,
               Json before = Json::object()) {
  return {{"seq", seq},
          {"hlc", "1744000000000-0000-a"},
          {"received_at", "2025-04-07T04:26:40Z"},
          {"user_id", "u1"},
          {"user_name", "Asha"},
          {"device_id", "d1"},
          {"series_code", "A"},
          {"entity", std::move(entity)},
          {"entity_id", "e1"},
          {"op_type", std::move(op)},
          {"details", std::move(details)},
          {"before", std::move(before)}};
}

TEST(ActivityText, SentencesInEnglish) {
  // "e1" is found through the entry's own entity_id, "i2" through item_id in the details, and "s1"
  // through series_id. Series INV with number 42 gives INV-0042.
  ActivityLookups lookups;
  lookups.items["e1"] = "Soap";
  lookups.items["i2"] = "Rice";
  lookups.series["s1"] = "INV";
  // Expected amounts go through Money::format(), so these cases test the sentence and not the
  // money format.
  const std::string m500 = Money(50000).format();
  // In the item update, the price has a before value and is written as a change from 11000 to
  // 12500 paise, while colour and size are only counted as "2 more fields". Stock quantities are
  // in thousandths, so -2500 reads -2.5, and an increase carries a plus sign. An unknown entity or
  // operation appears as its raw word.
  struct Case {
    Json json;
    std::string sentence;
  } cases[] = {
      {entryJson(1, "invoice", "finalize",
                 {{"type", "sale"}, {"series_id", "s1"}, {"number", 42}, {"total_paise", 50000}}),
       "Made · Sale bill · INV-0042 · Walk-in customer · " + m500},
      {entryJson(2, "item", "update", {{"sale_price_paise", 12500}, {"colour", "red"}, {"size", 3}},
                 {{"sale_price_paise", 11000}}),
       "Changed · Product · Soap · Sale price: " + Money(11000).format() + " → " +
           Money(12500).format() + " · 2 more fields"},
      {entryJson(3, "stock_adjustment", "create", {{"item_id", "i2"}, {"qty_delta_milli", -2500}}),
       "Added · Stock adjusted · Rice · -2.5"},
      {entryJson(4, "stock_adjustment", "create", {{"item_id", "i2"}, {"qty_delta_milli", 2500}}),
       "Added · Stock adjusted · Rice · +2.5"},
      {entryJson(5, "payment", "cancel", {{"amount_paise", 50000}}),
       "Cancelled · Payment · " + m500},
      {entryJson(6, "gadget", "twist", Json::object()), "twist · gadget"},
      {entryJson(7, "invoice", "finalize", {{"total_paise", 50000}}),
       "Made · Walk-in customer · " + m500},  // no type: no document label
  };
  for (const auto& c : cases) {
    EXPECT_EQ(activityText(en, ActivityEntry::fromJson(c.json), lookups), c.sentence)
        << c.json.dump();
  }
}

// A server client for the fake server's business, and the query texts it sent.
struct Log {
  // Order matters here: the seat needs the server, and the client is built from the server's
  // address and the transport, so both must be constructed before it and destroyed after it.
  FakeServer server;
  FakeServer::Seat seat = server.addSeat("biz-1", "9000000001");
  CurlHttpTransport transport;
  ApiClient api{server.baseUrl(), transport};
  ApiTenant tenant{seat.businessId, seat.deviceId};
  Log() { api.setToken(seat.token); }

  void script(const Json& answer) {
    server.failNext("GET", "/activity", FakeServer::answer(200, answer));
  }
  // The request and finishLoad() share one try block, so a failed connection and an unreadable
  // answer both end in failLoad(). The query is asked for after startLoad(), and
  // std::current_exception() only has a value inside the handler.
  void load(ActivityModel& model, bool fresh) {
    model.startLoad();
    try {
      model.finishLoad(fresh, api.activity(tenant, model.query(fresh)));
    } catch (...) {
      model.failLoad(std::current_exception());
    }
  }
  // Needs at least one request to have been sent, as back() on an empty list is undefined.
  std::string lastQuery() const { return server.requestsTo("GET", "/activity").back().query; }
};

TEST(ActivityModel, RequestsFiltersAndPages) {
  Log log;
  ActivityModel model(std::nullopt, std::nullopt);
  // The cursor 5012 differs from the entry's seq 5013, so the next query shows that it is taken
  // from the answer and not worked out from the last entry.
  log.script(
      {{"entries", {entryJson(5013, "item", "create", Json::object())}}, {"next_before", 5012}});
  log.load(model, true);
  EXPECT_EQ(log.lastQuery(), "limit=100");
  ASSERT_EQ(model.entries().size(), 1u);
  EXPECT_TRUE(model.showsMore());

  Json older = entryJson(5011, "item", "create", Json::object());
  older["device_id"] = "d2";
  older["series_code"] = "B";
  // An answer without "next_before" marks the last page, so showsMore() turns false.
  log.script({{"entries", {older}}});
  log.load(model, false);
  EXPECT_EQ(log.lastQuery(), "before=5012&limit=100");
  ASSERT_EQ(model.entries().size(), 2u);
  EXPECT_EQ(model.entries()[1].seq, 5011);
  EXPECT_FALSE(model.showsMore());
  // One counter for d1 with series A and one for d2 with series B, gathered from both pages.
  EXPECT_EQ(model.counters().size(), 2u);

  model.setKind("stock");
  model.setRange(DateRange{"2025-04-01", "2025-04-30"});
  log.script({{"entries", Json::array()}});
  log.load(model, true);
  EXPECT_EQ(log.lastQuery(), "limit=100&kind=stock&from=2025-04-01&to=2025-04-30");
  EXPECT_TRUE(model.showsNothing());
  EXPECT_EQ(model.counters().size(), 2u);  // what was seen stays offered
}

TEST(ActivityModel, AnUnreadablePageOrNoAnswerAddsNothing) {
  Log log;
  ActivityModel model(std::string("u9"), std::nullopt);
  EXPECT_EQ(model.people().at(0).second, "…");
  log.script({{"entries", {entryJson(3, "item", "create", Json::object())}}, {"next_before", 2}});
  log.load(model, true);
  EXPECT_EQ(log.lastQuery(), "limit=100&user_id=u9");
  // Entry 2 is readable and only its neighbour lacks "seq", yet neither is added: a page is taken
  // whole or not at all.
  Json broken = entryJson(1, "item", "create", Json::object());
  broken.erase("seq");
  log.script({{"entries", {entryJson(2, "item", "create", Json::object()), broken}}});
  log.load(model, false);
  EXPECT_TRUE(model.error());
  EXPECT_EQ(model.entries().size(), 1u);
  EXPECT_EQ(model.nextBefore(), 2);  // "Show more" asks for the same page again

  CurlHttpTransport transport;
  // The token is set so that the failure comes from the connection, to a port where no server is
  // expected, and not from a missing token.
  ApiClient nowhere("http://127.0.0.1:1/api/v1", transport);
  nowhere.setToken("t");
  model.startLoad();
  try {
    model.finishLoad(true, nowhere.activity(log.tenant, model.query(true)));
    FAIL() << "nothing answers there";
  } catch (...) {
    model.failLoad(std::current_exception());
  }
  EXPECT_EQ(model.errorLine(en), en.whoDidWhatOffline());
  EXPECT_FALSE(model.showsNothing());
}

TEST(ActivityModel, SharesTheLoadedEntriesInEnglish) {
  Log log;
  ActivityModel model(std::nullopt, std::nullopt);
  log.script({{"entries", {entryJson(1, "business", "update", Json::object())}}});
  log.load(model, true);
  // The lookups are empty, so the name and the counter in the CSV come from the entry's user_name
  // and series_code.
  const QByteArray csv = model.document(ActivityLookups{}).toCsv();
  EXPECT_TRUE(csv.contains("Date,Name,Counter,What")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("Asha,A,Changed · Shop settings")) << csv.toStdString();
  // QDateTime gives local time here, so the expected text follows the time zone of the machine
  // running the test.
  EXPECT_EQ(
      ActivityModel::timeText(model.entries()[0]),
      QDateTime::fromMSecsSinceEpoch(1744000000000).toString("yyyy-MM-dd HH:mm").toStdString());
}

}  // namespace
}  // namespace morvane
