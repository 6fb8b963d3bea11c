// Computers of one business for the sync tests, each with its own database, clock, store
// and sync engine on the tests' fake server, and the comparison of their replicated rows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/remote/curl_http_transport.h"
#include "data/store/local_store.h"
#include "data/store/store_fixture.h"
#include "data/sync/sync_engine.h"
#include "support/fake_server/fake_server.h"
#include "support/manual_scheduler.h"

namespace morvane::sync_test {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using store_test::bill;
using store_test::line;

// One computer: its database, change clock, store and engine, on the shared server.
struct Computer {
  Computer(FakeServer& server, const std::string& phone, std::int64_t startMs,
           std::chrono::milliseconds stallLimit = CurlHttpTransport::kStallLimit)
      : seat(server.addSeat("biz-1", phone)),
        scheduler(startMs),
        transport(stallLimit),
        api(server.baseUrl(), transport),
        clock(seat.seriesCode, [this] { return scheduler.now(); }) {
    api.setToken(seat.token);
    SyncEngine::Options options;
    options.runOnCallingThread = true;
    options.randomExtraSeconds = [] { return 0; };
    engine = std::make_unique<SyncEngine>(api, "biz-1", true, *db, seat.deviceId, &clock, scheduler,
                                          options);
  }

  // Records one operation and gives its id.
  std::string record(const std::string& entity, const std::string& id, const std::string& type,
                     Payload payload) {
    scheduler.advance(std::chrono::milliseconds(7));
    const std::string opId = "op-" + seat.seriesCode + std::to_string(++ops);
    store.record(SyncOp{opId, entity, id, type, std::move(payload), clock.next(), seat.userId});
    return opId;
  }
  void sync() { engine->syncNow().get(); }

  FakeServer::Seat seat;
  ManualScheduler scheduler;
  CurlHttpTransport transport;
  ApiClient api;
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  Hlc clock;
  LocalStore store{*db, [this] { return DateTime::fromUnixMillis(scheduler.now()); }};
  std::unique_ptr<SyncEngine> engine;
  int ops = 0;
};

// A value as compared: JSON texts of objects (field clocks, settings) as maps, so that
// the order in which two computers merged their keys does not count.
inline std::string comparable(const SqlValue& v) {
  if (isNull(v)) return "null";
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (s->starts_with("{")) {
      const auto parsed = nlohmann::json::parse(*s, nullptr, false);
      if (!parsed.is_discarded()) return parsed.dump();
    }
    return "'" + *s + "'";
  }
  return "blob";
}

// Every replicated table's rows, each row as text, sorted: this computer's own queue and
// state are left out.
inline std::map<std::string, std::vector<std::string>> contents(AppDatabase& db) {
  std::map<std::string, std::vector<std::string>> out;
  for (const TableDescription* t : db.allTables()) {
    const std::string name(t->tableName());
    if (name == "outbox" || name == "sync_rejections" || name == "local_state") continue;
    std::vector<std::string> rows;
    for (const ResultRow& row : db.query("SELECT * FROM " + name)) {
      std::string text;
      for (const auto& [column, value] : row) text += column + "=" + comparable(value) + " ";
      rows.push_back(std::move(text));
    }
    std::sort(rows.begin(), rows.end());
    out[name] = std::move(rows);
  }
  return out;
}

inline ::testing::AssertionResult sameRows(AppDatabase& a, AppDatabase& b) {
  const auto left = contents(a);
  const auto right = contents(b);
  for (const auto& [table, rows] : left) {
    if (rows != right.at(table)) {
      auto failure = ::testing::AssertionFailure() << table << " differs:";
      for (const auto& r : rows) failure << "\n  A " << r;
      for (const auto& r : right.at(table)) failure << "\n  B " << r;
      return failure;
    }
  }
  return ::testing::AssertionSuccess();
}

inline std::int64_t count(AppDatabase& db, const std::string& sql) {
  return std::get<std::int64_t>(db.query(sql).at(0).begin()->second);
}

inline Payload billIn(const std::string& firm, std::int64_t number, const std::string& party,
                      std::vector<Payload> lines) {
  Payload p = bill("sale", std::move(lines), "2025-04-10", party);
  p["firm_id"] = firm.empty() ? Payload() : Payload(firm);
  p["number"] = number;
  return p;
}

inline Payload paymentFor(const std::string& billId, const std::string& firm, std::int64_t amount) {
  return {{"party_id", "p1"},
          {"direction", "in"},
          {"mode", "cash"},
          {"amount_paise", amount},
          {"paid_on", "2025-04-11"},
          {"firm_id", firm},
          {"made_by_name", "Asha"},
          {"allocations",
           {{{"id", "alloc-" + billId}, {"invoice_id", billId}, {"amount_paise", amount}}}}};
}

}  // namespace morvane::sync_test
