// Stock adjustments, container returns, service reminders, GST filings, staff,
// expenses, money accounts and repeat bills.
#include "data/store/row_ops.h"

#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using RowOps = StoreTest;

// The same operation is applied twice on purpose. Serial entries take their id from the adjustment
// and the serial, as in "adj1:S1", and their direction from the sign of the quantity, so -2000
// gives -1 for both and the repeat adds no further entries.
TEST_F(RowOps, AStockAdjustmentWritesOneMovementAndItsSerials) {
  const SyncOp adjust = op("stock_adjustment", "adj1", "create",
                           {{"item_id", "i1"},
                            {"qty_delta_milli", -2000},
                            {"occurred_at", "2025-04-10T20:00:00Z"},
                            {"serials", {"S1", "S2"}},
                            {"godown_id", "g1"},
                            {"note", "broken"}});
  apply(adjust);
  apply(adjust);
  const auto row = db->query("SELECT * FROM stock_movements").at(0);
  EXPECT_EQ(asInt(row.at("qty_delta_milli")), -2000);
  // 20:00 UTC on the 10th is stored as the 11th: the day is a local one, ahead of UTC, not the
  // date part of occurred_at.
  EXPECT_EQ(std::get<std::string>(row.at("occurred_on")), "2025-04-11");
  EXPECT_EQ(std::get<std::string>(row.at("kind")), "adjustment");
  EXPECT_EQ(std::get<std::string>(row.at("created_by")), "u1");
  EXPECT_EQ(row.at("source_id"), SqlValue{});
  EXPECT_EQ(text("SELECT group_concat(id || '=' || direction) FROM serial_entries"),
            "adj1:S1=-1,adj1:S2=-1");
  // An empty serial list is stored as NULL rather than as an empty list, and the count of serial
  // entries stays at the two of adj1.
  apply(op("stock_adjustment", "adj2", "create",
           {{"item_id", "i1"},
            {"qty_delta_milli", 500},
            {"occurred_at", "2025-04-10T10:00:00Z"},
            {"serials", Payload::array()}}));
  EXPECT_EQ(value("SELECT serials FROM stock_movements WHERE id = 'adj2'"), SqlValue{});
  EXPECT_EQ(count("SELECT count(*) FROM serial_entries"), 2);

  // A container return reaches stock as a movement too, with its quantity counted as incoming:
  // 3000 returned gives +3000.
  apply(op("container_return", "cr1", "create",
           {{"party_id", "p1"},
            {"item_id", "jar"},
            {"qty_milli", 3000},
            {"returned_on", "2025-04-12"}}));
  EXPECT_EQ(stock("jar"), 3000);
}

// Either operation type may come first: an update creates the missing row, and a later create
// merges into it without clearing done_on. In SQL, joining with NULL gives NULL, so the joined
// text proves both dates are set.
TEST_F(RowOps, ServiceRemindersInsertOrMerge) {
  apply(op("service_reminder", "r1", "update",
           {{"invoice_line_id", "l1"}, {"done_on", "2025-04-10"}}, "0001"));
  apply(op("service_reminder", "r1", "create", {{"snoozed_until", "2025-05-01"}}, "0002"));
  EXPECT_EQ(text("SELECT done_on || snoozed_until FROM service_reminders"), "2025-04-102025-05-01");
  // Inserting needs invoice_line_id, so an update for an unknown reminder without it is refused.
  EXPECT_THROW(apply(op("service_reminder", "r2", "update", {{"done_on", "2025-04-10"}})),
               PayloadTypeError);
}

// The row keeps its id throughout: the delete only sets deleted_at, and a create with a later
// stamp clears it and takes over the new date and number.
TEST_F(RowOps, AMonthFiledUnmarkedAndFiledAgainEndsFiled) {
  const Payload filing = {
      {"period", "2025-04"}, {"return_type", "GSTR-1"}, {"filed_on", "2025-05-10"}, {"arn", "A1"}};
  apply(op("gst_filing", "f1", "create", filing, "0001"));
  apply(op("gst_filing", "f1", "delete", {}, "0002"));
  EXPECT_NE(value("SELECT deleted_at FROM gst_filings"), SqlValue{});
  Payload again = filing;
  again["filed_on"] = "2025-05-20";
  again["arn"] = "A2";
  apply(op("gst_filing", "f1", "create", again, "0003"));
  EXPECT_EQ(value("SELECT deleted_at FROM gst_filings"), SqlValue{});
  EXPECT_EQ(text("SELECT filed_on || arn FROM gst_filings"), "2025-05-20A2");
  // A key given as null clears its column, whereas a key left out, as filed_on is here, is not
  // part of the change.
  apply(op("gst_filing", "f1", "update", {{"arn", nullptr}}, "0004"));
  EXPECT_EQ(value("SELECT arn FROM gst_filings"), SqlValue{});
}

// The days 7, 1, 3 are stored as the text "1,3,7". Pay type and rate are not given, so the joined
// text also shows their defaults, "monthly" and 0.
TEST_F(RowOps, StaffWeeklyOffsAreStoredSorted) {
  apply(op("staff", "s1", "create", {{"name", "Ravi"}, {"weekly_offs", {7, 1, 3}}}, "0001"));
  EXPECT_EQ(text("SELECT weekly_offs || pay_type || rate_paise FROM staff"), "1,3,7monthly0");
  apply(op("staff", "s1", "update", {{"weekly_offs", Payload::array()}}, "0002"));
  EXPECT_EQ(value("SELECT weekly_offs FROM staff"), SqlValue{});
  // Days given as text instead of an array do not fail the create; the column is left NULL.
  apply(op("staff", "s2", "create", {{"name", "Mina"}, {"weekly_offs", "1,2"}}, "0001"));
  EXPECT_EQ(value("SELECT weekly_offs FROM staff WHERE id = 's2'"), SqlValue{});
  apply(op("staff", "s1", "delete", {}, "0003"));
  EXPECT_EQ(count("SELECT deleted_at FROM staff WHERE id = 's1'"), now.unixSeconds());
}

// Paying by upi debits expenses and credits bank with 40000, and the cancel posts the reverse,
// dated by cancelled_at and not by paid_on.
TEST_F(RowOps, AnExpenseCancelledTwicePostsItsMirrorOnceOnTheCancelDay) {
  apply(op("expense", "e1", "create",
           {{"firm_id", "f1"},
            {"category", "Rent"},
            {"amount_paise", 40000},
            {"mode", "upi"},
            {"paid_on", "2025-04-01"}}));
  EXPECT_EQ(balance("expenses"), 40000);
  EXPECT_EQ(balance("bank"), -40000);
  apply(op("expense", "e1", "cancel", {{"cancelled_at", "2025-04-09T10:00:00Z"}}));
  apply(op("expense", "e1", "cancel", {{"cancelled_at", "2025-04-19T10:00:00Z"}}));
  EXPECT_EQ(balance("expenses"), 0);
  // text() reads just the first row, so the count of 4 below is what rules out a second mirror:
  // two entries from the create and two from the first cancel, where another would make 6.
  EXPECT_EQ(text("SELECT DISTINCT entry_date FROM ledger_entries WHERE source_type = "
                 "'expense_cancel'"),
            "2025-04-09");
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries WHERE firm_id = 'f1'"), 4);
  // Applying the create again after the cancel must not bring the expense back to life.
  apply(op(
      "expense", "e1", "create",
      {{"category", "Rent"}, {"amount_paise", 40000}, {"mode", "upi"}, {"paid_on", "2025-04-01"}}));
  EXPECT_EQ(text("SELECT status FROM expenses"), "cancelled");
  EXPECT_THROW(apply(op("expense", "e2", "create",
                        {{"category", "Rent"},
                         {"amount_paise", 1},
                         {"mode", "card"},
                         {"paid_on", "2025-04-01"}})),
               MorvaneError);
}

// An opening balance posts a debit to the account's ledger side, tagged with its id, and one
// balancing entry. Accounts a2, with an opening of 0, and a3, with none, post nothing, so the
// ledger still holds 2 entries.
TEST_F(RowOps, MoneyAccountsPostAnOpeningAndDeleteWithoutClock) {
  apply(op("money_account", "a1", "create",
           {{"name", "HDFC"},
            {"kind", "bank"},
            {"opening_balance_paise", 250000},
            {"opening_date", "2025-04-01"}}));
  EXPECT_EQ(count("SELECT debit_paise FROM ledger_entries WHERE account = 'bank' AND "
                  "money_account_id = 'a1'"),
            250000);
  apply(op("money_account", "a2", "create",
           {{"name", "Till"},
            {"kind", "cash"},
            {"opening_balance_paise", 0},
            {"opening_date", "2025-04-01"}}));
  apply(op("money_account", "a3", "create", {{"name", "Odd"}, {"kind", "wallet"}}));
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries"), 2);
  // The unknown kind "wallet" was accepted for a3; it fails once there is an opening amount to
  // post.
  EXPECT_THROW(apply(op("money_account", "a4", "create",
                        {{"name", "Odd"},
                         {"kind", "wallet"},
                         {"opening_balance_paise", 5},
                         {"opening_date", "2025-04-01"}})),
               MorvaneError);
  const auto clocks = text("SELECT field_hlcs FROM money_accounts WHERE id = 'a1'");
  const std::int64_t firstDelete = now.unixSeconds();
  // "0000" sorts before the stamp the account was created with, yet the delete takes effect and
  // leaves field_hlcs untouched. The repeat 30 seconds later keeps the first deletion time.
  apply(op("money_account", "a1", "delete", {}, "0000"));
  now = now.plusSeconds(30);
  apply(op("money_account", "a1", "delete", {}, "0000"));
  EXPECT_EQ(count("SELECT deleted_at FROM money_accounts WHERE id = 'a1'"), firstDelete);
  EXPECT_EQ(text("SELECT field_hlcs FROM money_accounts WHERE id = 'a1'"), clocks);
}

// Lines go into one text column as JSON, and a bill created without an active flag starts as
// active, stored as 1.
TEST_F(RowOps, RepeatBillsKeepTheirLinesAsJsonText) {
  apply(op("repeat_bill", "rb1", "create",
           {{"party_id", "p1"},
            {"frequency", "monthly"},
            {"start_on", "2025-04-01"},
            {"maker_device_id", "d1"},
            {"lines", {{{"item_id", "i1"}, {"qty_milli", 1000}}}}},
           "0001"));
  EXPECT_EQ(text("SELECT lines FROM repeat_bills"), R"([{"item_id":"i1","qty_milli":1000}])");
  EXPECT_EQ(count("SELECT active FROM repeat_bills"), 1);
  apply(
      op("repeat_bill", "rb1", "update", {{"lines", Payload::array()}, {"active", false}}, "0002"));
  // Unlike a staff member's weekly offs, an emptied list stays "[]" here and does not become NULL.
  EXPECT_EQ(text("SELECT lines || active FROM repeat_bills"), "[]0");
  apply(op("repeat_bill", "rb2", "create",
           {{"party_id", "p1"},
            {"frequency", "weekly"},
            {"start_on", "2025-04-01"},
            {"maker_device_id", "d1"}}));
  // Lines left out at creation are stored as the JSON text "null". An SQL NULL would make text()
  // return no value and fail this check.
  EXPECT_EQ(text("SELECT lines FROM repeat_bills WHERE id = 'rb2'"), "null");
  const std::int64_t firstDelete = now.unixSeconds();
  apply(op("repeat_bill", "rb2", "delete", {}));
  // Moving the clock between the two deletes shows that the second one does not overwrite
  // deleted_at.
  now = now.plusSeconds(30);
  apply(op("repeat_bill", "rb2", "delete", {}));
  EXPECT_EQ(count("SELECT deleted_at FROM repeat_bills WHERE id = 'rb2'"), firstDelete);
}

}  // namespace
}  // namespace morvane::store_test
