// Applying every operation of a business again, in the order it was first applied (as
// a re-pull after a change of firm scope does), leaves every table as it was.
#include "data/store/local_store.h"

#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using Replay = StoreTest;

// Records the list through the store, reads it back from the outbox and applies that copy once
// more in a single transaction. The outbox is among the tables compared, so apply must not queue
// anything itself.
TEST_F(Replay, ReapplyingEveryOperationChangesNothing) {
  // The item's and party's stamps rise with each operation. Bills and payments share the default
  // stamp, and their edits, deletes and restores name a base_version instead: pay1 is deleted at 1
  // and restored at 2.
  const std::vector<SyncOp> ops = {
      op("item", "i1", "create",
         {{"name", "Tea"},
          {"track_stock", true},
          {"opening_stock_date", "2025-04-01"},
          {"opening_stock_milli", 9000}},
         "0001"),
      op("item", "i1", "update", {{"name", "Green tea"}, {"mrp_paise", 500}}, "0002"),
      op("party", "p1", "create",
         {{"name", "Asha"}, {"opening_balance_paise", 700}, {"opening_balance_date", "2025-04-01"}},
         "0001"),
      op("party", "p1", "update", {{"phone", "98"}}, "0003"),
      op("party", "p1", "delete", {}, "0004"),
      op("party", "p1", "restore", {}, "0005"),
      op("invoice", "edited", "finalize", bill("sale", {line("e1", "i1")})),
      op("invoice", "edited", "edit",
         [] {
           // The edit carries the whole bill again, with line e2 of 3000 in place of e1 of 2000,
           // so repeating the finalize must not bring e1 back.
           Payload p = bill("sale", {line("e2", "i1", 3000)}, "2025-04-11");
           p["base_version"] = 1;
           p["edited_at"] = "2025-04-11T09:00:00Z";
           return p;
         }()),
      op("invoice", "cancelled", "finalize", bill("sale", {line("c1", "i1")})),
      op("invoice", "cancelled", "cancel", {{"cancelled_at", "2025-04-12T09:00:00Z"}}),
      op("invoice", "binned", "finalize", bill("purchase", {line("b1", "i1")})),
      op("invoice", "binned", "delete",
         {{"base_version", 1}, {"deleted_at", "2025-04-13T09:00:00Z"}}),
      op("payment", "pay1", "create",
         {{"party_id", "p1"},
          {"direction", "in"},
          {"mode", "cash"},
          {"amount_paise", 1000},
          {"paid_on", "2025-04-10"}}),
      op("payment", "pay1", "delete", {{"base_version", 1}}),
      op("payment", "pay1", "restore", {{"base_version", 2}}),
  };
  store.recordAll(ops);
  const auto before = everyTable();

  std::vector<SyncOp> queued;
  for (const auto& row : db->query("SELECT * FROM outbox ORDER BY seq")) {
    // std::get throws on a NULL column, user_id included, which holds here because op() fills in
    // "u1" by default.
    queued.push_back(
        SyncOp{std::get<std::string>(row.at("op_id")), std::get<std::string>(row.at("entity")),
               std::get<std::string>(row.at("entity_id")), std::get<std::string>(row.at("op_type")),
               Payload::parse(std::get<std::string>(row.at("payload"))),
               std::get<std::string>(row.at("hlc")), std::get<std::string>(row.at("user_id"))});
  }
  // The loop indexes both lists up to ops.size(), so a shorter outbox has to stop the test here.
  ASSERT_EQ(queued.size(), ops.size());
  for (std::size_t i = 0; i < ops.size(); ++i) {
    EXPECT_EQ(queued[i].toJson().dump(), ops[i].toJson().dump());
  }
  // With the clock an hour on, a second apply that stamped the current time over a stored one
  // would show up as a changed row.
  now = now.plusSeconds(3600);
  db->transaction([&] {
    for (const auto& o : queued) store.apply(o);
  });
  EXPECT_TRUE(unchanged(before));
}

}  // namespace
}  // namespace morvane::store_test
