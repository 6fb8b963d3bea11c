// The value sets of payments, stock, money, staff and the scheduled tables, written to a
// real database where what a later write keeps matters.
#include <gtest/gtest.h>

#include "data/local/app_database.h"
#include "data/local/open_database.h"
#include "data/local/values/money_values.h"
#include "data/local/values/payment_values.h"
#include "data/local/values/schedule_values.h"
#include "data/local/values/staff_values.h"
#include "data/local/values/stock_values.h"

namespace morvane {
namespace {

// Handed to the create builders that record who acted: the id ends up in createdBy and the name in
// createdByName, so "u1" and "Asha" in the checks below come from here.
const ActingUser kAsha{.id = "u1", .name = "Asha"};

TEST(PaymentValues, CreateLeavesVersionAndStatusAndTheBinRaisesTheVersion) {
  const auto db = openInMemoryDatabase();
  const auto& payments = db->payments();
  const PaymentInput input{
      .id = "pay1", .direction = "in", .mode = "upi", .amountPaise = 50000, .paidOn = "2025-04-01"};
  // An absent column and a column holding null are different things. Version, status and
  // cancelledAt are absent, so an upsert does not touch them. withBill is present although the
  // input gives no bill, so it is written as null and would clear an earlier value.
  const auto create = paymentCreateValues(input, kAsha);
  EXPECT_FALSE(create.version.present());
  EXPECT_FALSE(create.status.present());
  EXPECT_FALSE(create.cancelledAt.present());
  EXPECT_TRUE(create.withBill.present());
  db->upsert(payments, create);
  // The builder takes the version the row has now and stores one more: 1 becomes 2. The row starts
  // at 1 although the create never sets a version, so that figure comes from the table.
  db->updateByKey(payments, paymentBinValues(1), std::string("pay1"));
  db->upsert(payments, create);  // applied again: status and version stay
  Payment p = db->select(payments).at(0);
  EXPECT_EQ(p.status, "deleted");
  EXPECT_EQ(p.version, 2);
  EXPECT_EQ(p.discountPaise, 0);
  EXPECT_EQ(p.withBill, std::nullopt);
  EXPECT_EQ(p.createdByName, "Asha");

  // The restore is given 2, the version the bin step left, and stores 3. The renumbering after it
  // changes the receipt number only, which is why the version is still 3 at the end.
  db->updateByKey(payments, paymentRestoreValues(2), std::string("pay1"));
  db->updateByKey(payments, paymentRenumberValues("R-0002"), std::string("pay1"));
  p = db->select(payments).at(0);
  EXPECT_EQ(p.status, "active");
  EXPECT_EQ(p.version, 3);
  EXPECT_EQ(p.receiptNumber, "R-0002");
  // Comparing the whole column set also proves what is left out: a cancellation writes no version.
  // The time is stored as a plain integer, so DateTime(9) becomes 9.
  EXPECT_EQ(
      paymentCancelValues(DateTime(9)).toColumns(),
      (ColumnValues{{"status", std::string("cancelled")}, {"cancelled_at", std::int64_t{9}}}));
}

TEST(StockValues, SerialEntriesFollowTheMovementAndAReversalNegatesIt) {
  // The outgoing quantity of -2000 goes with two serials. The source id "l1" differs from the
  // invoice id "v1" used further down, so the checks can tell which of them reaches which column.
  const StockMovementInput sale{.id = "m1",
                                .itemId = "i1",
                                .qtyDeltaMilli = -2000,
                                .kind = "invoice",
                                .sourceId = "l1",
                                .serials = {"S1", "S2"},
                                .occurredOn = "2025-04-01",
                                .godownId = "g1"};
  const auto db = openInMemoryDatabase();
  db->insert(db->stockMovements(), postedMovementValues(sale), InsertMode::OrIgnore);
  // The entries are built from the row as read back, not from the input, because the serials are a
  // list in the input and JSON text in the table.
  const StockMovement stored = db->select(db->stockMovements()).at(0);
  EXPECT_EQ(stored.serials, R"(["S1","S2"])");

  // Each serial gives one entry, whose id joins the movement id and the serial, as in "m1:S1";
  // building the entries again from the same movement gives the same ids. The direction is only
  // the sign of the quantity, so -2000 gives -1. The invoice id comes from the second argument,
  // while the kind is taken from the movement.
  const auto entries = serialEntryValues(stored, std::string("v1"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id.value(), "m1:S1");
  EXPECT_EQ(entries[1].serial.value(), "S2");
  EXPECT_EQ(entries[0].direction.value(), -1);
  EXPECT_EQ(entries[0].invoiceId.value(), "v1");
  EXPECT_EQ(entries[0].kind.value(), "invoice");

  // Only the id and the sign change: -2000 becomes 2000, while source, godown and serials are
  // copied. The copied serials matter, since the entries made from the reversal must name the same
  // pieces with direction 1.
  const auto reversal = movementReversalValues("r1", stored);
  db->insert(db->stockMovements(), reversal, InsertMode::OrIgnore);
  // The table holds both movements by now, so the row has to be picked by its id; the first row of
  // an unfiltered select could be the sale.
  const StockMovement back = db->select(db->stockMovements(), "WHERE id = 'r1'").at(0);
  EXPECT_EQ(back.qtyDeltaMilli, 2000);
  EXPECT_EQ(back.sourceId, "l1");
  EXPECT_EQ(back.godownId, "g1");
  EXPECT_EQ(back.serials, stored.serials);
  EXPECT_EQ(serialEntryValues(back, std::nullopt).at(0).direction.value(), 1);

  // A quantity of zero has no sign to take a direction from, so no entry is made even though the
  // serials are still there.
  StockMovement none = stored;
  none.qtyDeltaMilli = 0;
  EXPECT_TRUE(serialEntryValues(none, std::nullopt).empty());
  // Starting again from the stored row brings the quantity back to -2000, so the missing serials
  // are the only reason left for an empty result.
  none = stored;
  none.serials = std::nullopt;
  EXPECT_TRUE(serialEntryValues(none, std::nullopt).empty());

  // The builder overrules its input: kind "x" becomes "adjustment" and the source id is dropped to
  // null, so an adjustment cannot point at a document by mistake. The note and the acting user
  // come in as separate arguments.
  const auto adjustment = adjustmentValues({.id = "a1",
                                            .itemId = "i1",
                                            .qtyDeltaMilli = -500,
                                            .kind = "x",
                                            .sourceId = "ignored",
                                            .occurredOn = "2025-04-02"},
                                           std::string("broken"), std::string("u1"));
  EXPECT_EQ(adjustment.kind.value(), "adjustment");
  EXPECT_EQ(adjustment.sourceId.value(), std::nullopt);
  EXPECT_EQ(adjustment.serials.value(), std::nullopt);
  EXPECT_EQ(adjustment.note.value(), "broken");

  // The transfer id and the position are given by the caller, not by the line itself. Positions
  // count from zero here, and a line without serials stores null, not an empty list.
  const auto line =
      stockTransferLineValues({.id = "tl1", .itemId = "i1", .qtyMilli = 1000}, "tr1", 0);
  EXPECT_EQ(line.position.value(), 0);
  EXPECT_EQ(line.serials.value(), std::nullopt);
  const auto transfer =
      stockTransferValues({.id = "tr1", .number = "TRF-A-0001", .transferDate = "2025-04-01"});
  // As with payments, the two columns are absent and not null, so an upsert of these values would
  // leave a cancellation made in the meantime alone.
  EXPECT_FALSE(transfer.status.present());
  EXPECT_FALSE(transfer.cancelledAt.present());
}

TEST(MoneyValues, CreatesNeverCarryTheStatusAndAnUpdateOnlyWhatItCarries) {
  const auto expense = expenseCreateValues(
      {.id = "x1", .category = "rent", .amountPaise = 100, .mode = "cash", .paidOn = "2025-04-01"},
      kAsha);
  EXPECT_FALSE(expense.status.present());
  // The input names no firm, yet the column is carried. A create therefore states the firm in
  // full, while the status is left to the table and to later changes.
  EXPECT_TRUE(expense.firmId.present());
  EXPECT_EQ(expense.createdByName.value(), "Asha");

  // This correction names only the side it goes to, so fromKind is null. The amount is negative,
  // which a correction may pass to the builder as it is.
  const auto movement = moneyMovementCreateValues({.id = "mm1",
                                                   .kind = "correction",
                                                   .toKind = "bank",
                                                   .amountPaise = -300,
                                                   .movedOn = "2025-04-01"},
                                                  kAsha);
  EXPECT_FALSE(movement.status.present());
  EXPECT_EQ(movement.fromKind.value(), std::nullopt);

  // A create leaves deletedAt absent, so applying it over a removed account would not bring the
  // account back.
  const auto account = moneyAccountCreateValues({.id = "ma1", .name = "Till", .kind = "cash"}, "h1",
                                                R"({"name":"h1","kind":"h1"})");
  EXPECT_FALSE(account.deletedAt.present());
  EXPECT_EQ(account.hlc.value(), "h1");

  // The update fields are optional twice over: an unset outer value means the field is not
  // carried, an empty inner one means null is to be written. Here only the inner one is empty, so
  // exactly one column results, holding null.
  const auto update = moneyAccountUpdateValues({.bankLast4 = std::optional<std::string>()});
  EXPECT_EQ(update.toColumns(), (ColumnValues{{"bank_last4", SqlValue{}}}));
  EXPECT_EQ(moneyAccountRemovalValues(DateTime(5)).toColumns(),
            (ColumnValues{{"deleted_at", std::int64_t{5}}}));
}

TEST(StaffValues, OffDaysAreStoredAsTextAndMissingPayFieldsTakeTheirDefaults) {
  const auto db = openInMemoryDatabase();
  // The days are given as 7 and 1 and come back as "1,7", so the text is in rising order whatever
  // the order of the input. Pay type and rate are not given and become "monthly" and 0.
  db->upsert(db->staffMembers(),
             staffCreateValues({.id = "s1", .name = "Ravi", .phone = "98", .weeklyOffs = {{7, 1}}},
                               "h1", "{}"));
  StaffMember member = db->select(db->staffMembers()).at(0);
  EXPECT_EQ(member.weeklyOffs, "1,7");
  EXPECT_EQ(member.payType, "monthly");
  EXPECT_EQ(member.ratePaise, 0);
  EXPECT_EQ(member.hlc, "h1");

  // A create applied over the row clears what it does not carry.
  db->upsert(db->staffMembers(), staffCreateValues({.id = "s1", .name = "Ravi"}, "h2", "{}"));
  // The second create carries phone and weeklyOffs as null, so "98" and "1,7" are overwritten. Had
  // the builder left those columns absent, the upsert would have kept the old values.
  member = db->select(db->staffMembers()).at(0);
  EXPECT_EQ(member.weeklyOffs, std::nullopt);
  EXPECT_EQ(member.phone, std::nullopt);

  // Both fields are given but empty. An empty list of days is stored as null and not as empty
  // text, so a member without off days has one form in the table.
  const auto update = staffUpdateValues(
      {.weeklyOff = std::optional<std::int64_t>(),
       .weeklyOffs = std::optional<std::vector<std::int64_t>>(std::vector<std::int64_t>{})});
  EXPECT_EQ(update.toColumns(),
            (ColumnValues{{"weekly_off", SqlValue{}}, {"weekly_offs", SqlValue{}}}));
  // With no field given there is no column at all, so such an update cannot overwrite anything.
  EXPECT_TRUE(staffUpdateValues({}).toColumns().empty());

  // None of the arguments is a status, so the insert fills in "present". The update below fills in
  // nothing: it carries the leaving time alone and keeps the stored status.
  EXPECT_EQ(attendanceInsertValues("d1", "s1", "2025-04-01", std::nullopt, "09:05", std::nullopt,
                                   "h1", "{}")
                .status.value(),
            "present");
  EXPECT_EQ(attendanceUpdateValues({.outTime = std::optional<std::string>("18:00")}).toColumns(),
            (ColumnValues{{"out_time", std::string("18:00")}}));

  // The deducted advance is a figure of its own, 300 beside an amount of 700, and is not folded
  // into that amount.
  const auto payment = staffPaymentCreateValues({.id = "sp1",
                                                 .staffId = "s1",
                                                 .kind = "salary",
                                                 .month = "2025-03",
                                                 .amountPaise = 700,
                                                 .advanceDeductedPaise = 300,
                                                 .mode = "cash",
                                                 .paidOn = "2025-04-01"},
                                                kAsha);
  EXPECT_FALSE(payment.status.present());
  EXPECT_EQ(payment.advanceDeductedPaise.value(), 300);
  EXPECT_EQ(payment.createdBy.value(), "u1");
}

TEST(ScheduleValues, TemplatesStartActiveAndMarksKeepAnEarlierNumber) {
  const auto bill =
      repeatBillCreateValues({.id = "rb1",
                              .partyId = "p1",
                              .lines = {{.name = "Milk", .unit = "l", .qtyMilli = 1000}},
                              .frequency = "monthly",
                              .monthDay = 0,
                              .startOn = "2025-04-01",
                              .makerDeviceId = "dev1"},
                             "h1", "{}");
  // Unlike the status of payments and expenses, the active mark is carried by the create itself,
  // although the input does not mention it.
  EXPECT_TRUE(bill.active.value());
  EXPECT_FALSE(bill.deletedAt.present());
  // The lines are stored as JSON text and compared letter by letter, so the order of the keys
  // counts. Fields the line leaves out are still written, as null, 0 or false.
  EXPECT_EQ(
      bill.lines.value(),
      R"([{"item_id":null,"name":"Milk","hsn_sac":null,"unit":"l","qty_milli":1000,)"
      R"("unit_price_paise":0,"discount_paise":0,"tax_rate_bp":0,"price_includes_tax":false}])");
  EXPECT_EQ(repeatBillUpdateValues({.active = false}).toColumns(),
            (ColumnValues{{"active", std::int64_t{0}}}));
  EXPECT_EQ(repeatBillDeleteValues(DateTime(4)).toColumns(),
            (ColumnValues{{"deleted_at", std::int64_t{4}}}));

  // Done and later exclude each other: each builder sets its own date and writes null to the other
  // column, so whichever is applied last leaves exactly one of the two filled.
  EXPECT_EQ(serviceDoneValues("2025-04-01").toColumns(),
            (ColumnValues{{"done_on", std::string("2025-04-01")}, {"snoozed_until", SqlValue{}}}));
  EXPECT_EQ(serviceLaterValues("2025-04-08").toColumns(),
            (ColumnValues{{"done_on", SqlValue{}}, {"snoozed_until", std::string("2025-04-08")}}));

  const auto db = openInMemoryDatabase();
  db->insert(db->gstFilings(), gstFilingInsertValues("gf1", "2025-03", "gstr1", "2025-04-11",
                                                     std::string("AA123"), "h1", "{}"));
  // The mark is given a new date but no number. It must leave the arn column out instead of
  // writing null, or the "AA123" from the insert would be lost; the date moves on as given.
  db->updateByKey(db->gstFilings(), gstFilingMarkValues("2025-04-12", std::nullopt),
                  std::string("gf1"));
  const GstFiling filing = db->select(db->gstFilings()).at(0);
  EXPECT_EQ(filing.filedOn, "2025-04-12");
  EXPECT_EQ(filing.arn, "AA123");
}

}  // namespace
}  // namespace morvane
