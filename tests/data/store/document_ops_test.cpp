// Stock transfers, staff payments, attendance days and money movements.
#include "data/store/document_ops.h"

#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using DocumentOps = StoreTest;

// The sum over no rows is null in SQL, and coalesce turns it into 0 for a godown without
// movements.
std::int64_t stockAt(AppDatabase& db, const char* godown) {
  const auto rows = db.query(
      "SELECT coalesce(sum(qty_delta_milli), 0) AS q FROM stock_movements WHERE godown_id = ?",
      {std::string(godown)});
  return asInt(rows.at(0).at("q"));
}

TEST_F(DocumentOps, ATransferAndItsCancelLeaveStockAsItWas) {
  const SyncOp create = op(
      "stock_transfer", "t1", "create",
      {{"number", "T-1"},
       {"transfer_date", "2025-04-10"},
       {"from_godown_id", "A"},
       {"to_godown_id", "B"},
       {"lines",
        {{{"id", "tl1"}, {"item_id", "i1"}, {"qty_milli", 2500}, {"serials", {"S1", "S2"}}},
         {{"id", "tl2"}, {"item_id", "i2"}, {"qty_milli", 1000}, {"serials", Payload::array()}}}}});
  apply(create);
  // The same operation may arrive twice. The second one must add nothing, or A would stand at
  // -7000 instead of -(2500 + 1000) = -3500.
  apply(create);
  EXPECT_EQ(stockAt(*db, "A"), -3500);
  EXPECT_EQ(stockAt(*db, "B"), 3500);
  EXPECT_EQ(text("SELECT serials FROM stock_transfer_lines WHERE id = 'tl1'"), R"(["S1","S2"])");
  // An empty list of serials is stored as null, not as the text of an empty array.
  EXPECT_EQ(value("SELECT serials FROM stock_transfer_lines WHERE id = 'tl2'"), SqlValue{});
  EXPECT_EQ(count("SELECT sum(direction) FROM serial_entries"), 0);
  // Two serials each get one entry leaving A and one entering B, so there are four entries whose
  // directions add up to 0.
  EXPECT_EQ(count("SELECT count(*) FROM serial_entries"), 4);
  const SyncOp cancel =
      op("stock_transfer", "t1", "cancel", {{"cancelled_at", "2025-04-20T20:00:00Z"}});
  apply(cancel);
  apply(cancel);
  // Cancelling a transfer that is not stored is passed over without an error.
  apply(op("stock_transfer", "none", "cancel", {{"cancelled_at", "2025-04-20T20:00:00Z"}}));
  EXPECT_EQ(stockAt(*db, "A"), 0);
  EXPECT_EQ(stockAt(*db, "B"), 0);
  // A cancel keeps the old movements and adds opposite ones: two lines with two sides each make 4
  // for the create and 4 for the cancel.
  EXPECT_EQ(count("SELECT count(*) FROM stock_movements"), 8);
  // 20:00 UTC on the 20th is booked on the 21st, so the day is taken in a zone ahead of UTC and
  // not cut from the timestamp's text.
  EXPECT_EQ(text("SELECT DISTINCT occurred_on FROM stock_movements WHERE kind = "
                 "'transfer_out_cancel'"),
            "2025-04-21");
  EXPECT_THROW(apply(op("stock_transfer", "t2", "create",
                        {{"number", "T-2"}, {"transfer_date", "2025-04-10"}})),
               PayloadTypeError);
}

TEST_F(DocumentOps, StaffPaymentsPostAndCancelOnce) {
  apply(op("staff_payment", "sp1", "create",
           {{"staff_id", "s1"},
            {"kind", "salary"},
            {"amount_paise", 900000},
            {"advance_deducted_paise", 100000},
            {"mode", "cash"},
            {"paid_on", "2025-04-30"}}));
  // The salary expense is the cash paid plus the advance held back, 900000 + 100000. The three
  // balances add up to 0.
  EXPECT_EQ(balance("salary"), 1000000);
  EXPECT_EQ(balance("cash"), -900000);
  EXPECT_EQ(balance("staff_advance"), -100000);
  apply(op("staff_payment", "sp2", "create",
           {{"staff_id", "s1"},
            {"kind", "advance"},
            {"amount_paise", 50000},
            {"mode", "bank"},
            {"account_id", "acc-1"},
            {"paid_on", "2025-04-30"}}));
  EXPECT_EQ(count("SELECT credit_paise FROM ledger_entries WHERE account = 'bank' AND "
                  "money_account_id = 'acc-1'"),
            50000);
  apply(op("staff_payment", "sp1", "cancel", {{"cancelled_at", "2025-05-02T10:00:00Z"}}));
  // The later time must not replace the first one. The value checked below is 2 May 2025, 10:00
  // UTC, in Unix seconds.
  apply(op("staff_payment", "sp1", "cancel", {{"cancelled_at", "2025-05-09T10:00:00Z"}}));
  EXPECT_EQ(balance("salary"), 0);
  EXPECT_EQ(count("SELECT cancelled_at FROM staff_payments WHERE id = 'sp1'"), 1746180000);
}

TEST_F(DocumentOps, AttendanceMergesEachFieldByClock) {
  apply(op("attendance", "d1", "create",
           {{"staff_id", "s1"}, {"date", "2025-04-10"}, {"in_time", "09:00"}}, "0002"));
  // The status was not in the payload, so it takes a default and gets no clock of its own. Only
  // in_time is listed in field_hlcs.
  EXPECT_EQ(text("SELECT status FROM attendance"), "present");
  EXPECT_EQ(text("SELECT field_hlcs FROM attendance"), R"({"in_time":"0002"})");
  apply(op("attendance", "d1", "update", {{"status", "absent"}}, "0005"));
  // One operation can win for one field and lose for another: 0004 is older than the status at
  // 0005 but newer than the in_time at 0002.
  apply(op("attendance", "d1", "update", {{"status", "leave"}, {"in_time", "10:00"}}, "0004"));
  // The staff_id in an update is ignored, so a day stays with the person it was created for.
  apply(op("attendance", "d1", "update", {{"out_time", "18:00"}, {"staff_id", "other"}}, "0006"));
  // An equal clock does not replace a value, so 18:00 stays.
  apply(op("attendance", "d1", "update", {{"out_time", "19:00"}}, "0006"));
  const auto row = db->query("SELECT * FROM attendance").at(0);
  EXPECT_EQ(std::get<std::string>(row.at("status")), "absent");
  EXPECT_EQ(std::get<std::string>(row.at("in_time")), "10:00");
  EXPECT_EQ(std::get<std::string>(row.at("out_time")), "18:00");
  EXPECT_EQ(std::get<std::string>(row.at("staff_id")), "s1");
  // A null status is refused even though its clock is the newest.
  EXPECT_THROW(apply(op("attendance", "d1", "update", {{"status", nullptr}}, "0009")),
               PayloadTypeError);
  EXPECT_THROW(apply(op("attendance", "d2", "create", {{"date", "2025-04-10"}})), PayloadTypeError);
}

TEST_F(DocumentOps, MoneyMovementsPostTheirTwoSidesAndCancelOnce) {
  apply(op("money_movement", "m1", "create",
           {{"kind", "transfer"},
            {"from_kind", "cash"},
            {"to_kind", "bank"},
            {"to_account_id", "acc-1"},
            {"amount_paise", 100000},
            {"moved_on", "2025-04-10"}}));
  EXPECT_EQ(balance("cash"), -100000);
  EXPECT_EQ(balance("bank"), 100000);
  // A correction names just one account, and balance_correction takes the other side. The amount
  // may be negative: bank goes from 100000 to 95000 and the correction account to 5000.
  apply(op("money_movement", "m2", "create",
           {{"kind", "correction"},
            {"to_kind", "bank"},
            {"to_account_id", "acc-1"},
            {"amount_paise", -5000},
            {"moved_on", "2025-04-11"}}));
  EXPECT_EQ(balance("balance_correction"), 5000);
  EXPECT_EQ(balance("bank"), 95000);
  apply(op("money_movement", "m1", "cancel", {{"cancelled_at", "2025-04-12T10:00:00Z"}}));
  apply(op("money_movement", "m1", "cancel", {{"cancelled_at", "2025-04-13T10:00:00Z"}}));
  EXPECT_EQ(balance("cash"), 0);
  // Only the transfer is taken back, 95000 - 100000 = -5000, which leaves the correction in place.
  // A second reversal would bring cash to 100000.
  EXPECT_EQ(balance("bank"), -5000);
  EXPECT_THROW(apply(op("money_movement", "m3", "create",
                        {{"kind", "transfer"},
                         {"from_kind", "gold"},
                         {"to_kind", "bank"},
                         {"amount_paise", 1},
                         {"moved_on", "2025-04-10"}})),
               MorvaneError);
  // The refused m3 leaves no row behind.
  EXPECT_EQ(count("SELECT count(*) FROM money_movements"), 2);
}

// A second create of a stored document, with other content, changes nothing: the row,
// its lines and what it posted stay as the first create made them, and every journal
// still balances.
TEST_F(DocumentOps, ACreateOfAStoredDocumentChangesNothing) {
  struct Case {
    const char* entity;
    Payload first;
    Payload other;
  };
  // Each second payload differs from the first in date, amount and other fields. The transfer
  // swaps its godowns and reuses line id tl1 for another item, so an overwritten line would show
  // as well.
  const Case cases[] = {
      {"money_movement",
       {{"kind", "transfer"},
        {"from_kind", "cash"},
        {"to_kind", "bank"},
        {"amount_paise", 10},
        {"moved_on", "2025-04-10"}},
       {{"kind", "transfer"},
        {"from_kind", "cash"},
        {"to_kind", "bank"},
        {"to_account_id", "acc-1"},
        {"amount_paise", 1000},
        {"moved_on", "2025-04-11"}}},
      {"staff_payment",
       {{"staff_id", "s1"},
        {"kind", "salary"},
        {"amount_paise", 900000},
        {"mode", "cash"},
        {"paid_on", "2025-04-30"}},
       {{"staff_id", "s1"},
        {"kind", "advance"},
        {"amount_paise", 50000},
        {"mode", "bank"},
        {"account_id", "acc-1"},
        {"paid_on", "2025-04-29"}}},
      {"stock_transfer",
       {{"number", "T-1"},
        {"transfer_date", "2025-04-10"},
        {"from_godown_id", "A"},
        {"to_godown_id", "B"},
        {"lines", {{{"id", "tl1"}, {"item_id", "i1"}, {"qty_milli", 2500}}}}},
       {{"number", "T-1"},
        {"transfer_date", "2025-04-11"},
        {"from_godown_id", "B"},
        {"to_godown_id", "A"},
        {"lines", {{{"id", "tl1"}, {"item_id", "i2"}, {"qty_milli", 100}}}}}},
  };
  for (const Case& c : cases) {
    apply(op(c.entity, "d1", "create", c.first));
    // Taken after the first create, so that the second is measured against it, whichever table it
    // might touch.
    const auto stored = everyTable();
    apply(op(c.entity, "d1", "create", c.other));
    EXPECT_TRUE(unchanged(stored)) << c.entity;
    // The inner query lists the journals whose debits and credits differ, so a count of 0 means
    // that each one balances.
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT journal_id FROM ledger_entries GROUP BY "
                    "journal_id HAVING sum(debit_paise) != sum(credit_paise))"),
              0)
        << c.entity;
  }
}

}  // namespace
}  // namespace morvane::store_test
