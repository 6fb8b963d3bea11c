// A waiting change is kept as {"op": its JSON form, "undo": its undo}, and read back whole.
#include "data/store/pending_changes.h"

#include <gtest/gtest.h>

#include "data/local/open_database.h"

namespace morvane {
namespace {

// The cases put quotes, backslashes, a line break, a tab and non-Latin letters through the JSON
// form, then a missing user and payload. The undo is kept as plain text and need not be
// hexadecimal.
TEST(PendingChanges, KeepsTheOperationAsItsJsonFormAndReadsItBack) {
  const auto db = openInMemoryDatabase();
  struct Case {
    const char* name;
    SyncOp op;
    std::string undo;
  };
  const Case cases[] = {
      {"with a user",
       SyncOp{"op-\"1\"", "invoice", "bill \\ 1", "finalize",
              Payload{{"notes", "line\nbreak \u0930\u093e"}, {"lines", {1, 2.5, nullptr}}},
              "0000000000001-0000-a", std::string("u\t1")},
       "00ff"},
      {"without a user or payload",
       SyncOp{"op-2", "item", "i", "create", Payload(), "0000000000002-0000-a", std::nullopt},
       "00ff"},
      {"with an undo that is not hexadecimal",
       SyncOp{"op-3", "item", "i", "create", Payload(), "0000000000003-0000-a", std::nullopt},
       "0A \"x\"\n"},
  };
  // One instance serves all cases and nothing is removed between them, so each check must pick out
  // the newest change.
  PendingChanges pending(*db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->transaction([&] { pending.add(c.op, c.undo); });
    // Taking the highest key as the newest change relies on keys that sort in the order of adding.
    const auto kept = db->query(
        "SELECT value FROM local_state WHERE key LIKE 'unconfirmed/%' "
        "ORDER BY key DESC LIMIT 1");
    // The stored text is compared character by character, so the expected object must keep "op"
    // before "undo".
    nlohmann::ordered_json expected = nlohmann::ordered_json::object();
    expected["op"] = c.op.toJson();
    expected["undo"] = c.undo;
    EXPECT_EQ(std::get<std::string>(kept.at(0).at("value")), expected.dump());
    EXPECT_EQ(pending.all().back().op.toJson(), c.op.toJson());
    EXPECT_EQ(pending.all().back().undo, c.undo);
  }
}

}  // namespace
}  // namespace morvane
