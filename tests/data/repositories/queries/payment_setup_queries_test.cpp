// Payments and their lists, the recycle bin, repeat bills, the outbox count, staff days
// and months, a month's expenses, and the money places with their passbook.
#include <gtest/gtest.h>

#include "data/repositories/queries/query_fixture.h"

namespace morvane::query_test {
namespace {

class PaymentQueries : public QueryTest {
 protected:
  void SetUp() override { standardShop(); }
};

TEST_F(PaymentQueries, DetailListsItsBillsOldestFirst) {
  put(db->invoices(), invoiceRow("b2", "sale", 2, "2025-04-05", 10'000));
  // Newer in the table but older by date and number, and in the recycle bin besides. The detail
  // must still list it, and list it first.
  Invoice binned = invoiceRow("b1", "sale", 1, "2025-04-01", 10'000);
  binned.status = "deleted";
  put(db->invoices(), binned);
  put(db->payments(), paymentRow("pay1", std::nullopt, 8'000, "2025-04-06"));
  put(db->paymentAllocations(), allocationRow("a1", "pay1", "b2", 5'000));
  put(db->paymentAllocations(), allocationRow("a2", "pay1", "b1", 3'000));

  // Each delivery is kept, so the count shows whether a write caused one. Here it arrives before
  // the write returns, which lets the checks follow directly without waiting.
  std::vector<std::optional<PaymentDetail>> seen;
  auto sub = q.payment("pay1").listen([&](const auto& d) { seen.push_back(d); });
  ASSERT_TRUE(seen.at(0));
  EXPECT_EQ(seen[0]->bills, (std::vector<std::pair<std::string, std::int64_t>>{
                                {"INV-0001", 3'000}, {"INV-0002", 5'000}}));
  // A payment without a party has no balance to show and gives 0, while the rest of the detail is
  // still filled in.
  EXPECT_EQ(seen[0]->party, std::nullopt);
  EXPECT_EQ(seen[0]->partyBalancePaise, 0);
  EXPECT_EQ(seen[0]->business.name, "Asha Stores");
  // Only the payments table makes the detail deliver again.
  put(db->paymentAllocations(), allocationRow("a3", "pay1", "b2", 1));
  // The allocation just added belongs to this very payment, yet it brings no delivery. Code that
  // changes allocations alone cannot count on a listener of the detail hearing of it.
  EXPECT_EQ(seen.size(), 1u);
  db->execute("UPDATE payments SET note = 'x' WHERE id = 'pay1'");
  EXPECT_EQ(seen.size(), 2u);
  // Changing the id makes the watched payment disappear. The listener is told so with an empty
  // value instead of being left with the last detail.
  db->execute("UPDATE payments SET id = 'moved' WHERE id = 'pay1'");
  EXPECT_EQ(seen.back(), std::nullopt);
}

TEST_F(PaymentQueries, ListsLeaveOutReceiptsTakenWithABill) {
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-01", 10'000));
  // Builds one case each. A set withBill flag decides alone. When it is unset, a payment counts as
  // taken with the bill if it is allocated to a bill of the same day and has no receipt number.
  const auto payment = [&](std::string id, std::optional<bool> withBill,
                           std::optional<std::string> receipt, bool allocate,
                           std::string paidOn = "2025-04-01") {
    Payment p = paymentRow(id, std::nullopt, 1'000, paidOn);
    p.withBill = withBill;
    p.receiptNumber = receipt;
    put(db->payments(), p);
    if (allocate) put(db->paymentAllocations(), allocationRow("a-" + id, id, "b1", 1'000));
  };
  // Allocated to b1 on the bill's own day, which would look like a receipt at billing, but the
  // flag says false and so it is listed.
  payment("own", false, std::nullopt, true);
  // Has no allocation at all, so only the flag can keep it out.
  payment("atBilling", true, std::nullopt, false);
  // Flag unset, same day as b1 and no receipt number: left out. The next two differ from it in one
  // point each, a receipt number or a later day, and are listed.
  payment("oldAtBilling", std::nullopt, std::nullopt, true);
  payment("oldWithReceipt", std::nullopt, std::string("R-1"), true);
  payment("oldOtherDay", std::nullopt, std::nullopt, true, "2025-04-02");
  Payment out = paymentRow("out1", std::nullopt, 1'000, "2025-04-03", "out");
  put(db->payments(), out);

  std::vector<std::string> ids;
  for (const auto& s : q.payments("in").now()) ids.push_back(s.payment.id);
  // The payment of 2 April comes before those of 1 April. The outgoing one is newer still but
  // belongs to the other list.
  EXPECT_EQ(ids, (std::vector<std::string>{"oldOtherDay", "oldWithReceipt", "own"}));
  EXPECT_EQ(q.payments("out").now().size(), 1u);
}

TEST_F(PaymentQueries, RecycleBinShowsPaymentsBinnedOnTheirOwn) {
  Invoice binned = invoiceRow("b1", "sale", 1, "2025-04-01", 10'000);
  binned.status = "deleted";
  put(db->invoices(), binned);
  // Its only allocation is to a bill that is itself in the bin, so it is taken as gone with that
  // bill and does not get an entry of its own.
  Payment withBill = paymentRow("p1", std::nullopt, 1'000, "2025-04-01");
  withBill.status = "deleted";
  put(db->payments(), withBill);
  put(db->paymentAllocations(), allocationRow("a1", "p1", "b1", 1'000));
  // No bill stands behind this one, so nothing else in the bin would represent it.
  Payment alone = paymentRow("p2", std::nullopt, 1'000, "2025-04-01");
  alone.status = "deleted";
  put(db->payments(), alone);
  const auto bin = q.deletedPayments().now();
  ASSERT_EQ(bin.size(), 1u);
  EXPECT_EQ(bin[0].payment.id, "p2");
}

TEST_F(PaymentQueries, RepeatBillsCountEveryBillMadeAndPendingChangesFollowTheOutbox) {
  put(db->parties(), partyRow("p1", "Ravi"));
  put(db->repeatBills(),
      RepeatBill{"r1", "p1", "[]", std::nullopt, "monthly", std::nullopt, 5, "2025-01-05",
                 std::nullopt, true, "device-1", std::nullopt, std::nullopt, "{}"});
  // Its party does not exist, so the repeat bill is left out of the list rather than shown without
  // a name.
  put(db->repeatBills(),
      RepeatBill{"r2", "missing", "[]", std::nullopt, "monthly", std::nullopt, 5, "2025-01-05",
                 std::nullopt, true, "device-1", std::nullopt, std::nullopt, "{}"});
  // The series are put in with INV-B first, yet INV-A is the prefix expected below, so the order
  // of insertion must not decide.
  put(db->invoiceSeries(), seriesRow("s2", "INV-B"));
  put(db->invoiceSeries(), seriesRow("s3", "INV-A"));
  Invoice made = invoiceRow("b1", "sale", 1, "2025-03-05", 1'000, "p1");
  made.repeatBillId = "r1";
  // A cancelled bill was still made: it has to count in the number made and in the date of the
  // last one.
  made.status = "cancelled";
  put(db->invoices(), made);

  const auto rows = q.repeatBills().now();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].made, 1);
  EXPECT_EQ(rows[0].lastMade, "2025-03-05");
  EXPECT_EQ(rows[0].makerPrefix, "INV-A");

  std::vector<std::int64_t> counts;
  auto sub = q.pendingChanges().listen([&](const std::int64_t& n) { counts.push_back(n); });
  db->execute(
      "INSERT INTO outbox (op_id, entity, entity_id, op_type, payload, hlc) VALUES ('o1', "
      "'party', 'p1', 'create', '{}', 'h')");
  db->execute("DELETE FROM outbox WHERE op_id = 'o1'");
  // The first 0 is the delivery on listening. Both the insert and the delete then deliver, so the
  // count also falls again when the outbox empties.
  EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 0}));
}

class StaffQueries : public QueryTest {
 protected:
  static StaffMember member(std::string id, std::string name) {
    StaffMember s;
    s.id = std::move(id);
    s.name = std::move(name);
    s.payType = "monthly";
    s.ratePaise = 1'000'000;
    s.fieldHlcs = "{}";
    return s;
  }
  // Each payment is for s1 and active unless the test changes it. The deducted amount is the part
  // of an earlier advance that is settled with this payment, on top of the amount paid.
  static StaffPayment staffPayment(std::string id, std::string kind, std::int64_t amount,
                                   std::int64_t deducted, std::string paidOn,
                                   std::optional<std::string> month = std::nullopt) {
    StaffPayment p;
    p.id = std::move(id);
    p.staffId = "s1";
    p.kind = std::move(kind);
    p.month = std::move(month);
    p.amountPaise = amount;
    p.advanceDeductedPaise = deducted;
    p.mode = "cash";
    p.paidOn = std::move(paidOn);
    p.status = "active";
    return p;
  }
};

TEST_F(StaffQueries, DaySheetFollowsJoiningAndLeaving) {
  StaffMember a = member("s1", "asha");
  // One member has only a joining day and the other only a leaving day, so each open end is
  // covered: no joining day means there from the start, no leaving day means still there.
  a.joinedOn = "2025-04-10";
  put(db->staffMembers(), a);
  StaffMember b = member("s2", "Bala");
  b.leftOn = "2025-04-20";
  b.userId = "u2";
  put(db->staffMembers(), b);
  put(db->attendanceDays(), AttendanceDay{"at1", "s2", "2025-04-20", "present", std::nullopt,
                                          std::nullopt, std::nullopt, "{}"});
  // Marks a name with a star when that day has an attendance row, so one list shows who is on the
  // sheet, in what order and who is marked.
  const auto names = [&](const std::string& day) {
    std::vector<std::string> out;
    for (const auto& r : q.staffDay(day).now())
      out.push_back(r.staff.name + (r.attendance ? "*" : ""));
    return out;
  };
  EXPECT_EQ(names("2025-04-09"), (std::vector<std::string>{"Bala"}));
  // The order ignores case. Compared by bytes, the capital B would come before the small a.
  EXPECT_EQ(names("2025-04-10"), (std::vector<std::string>{"asha", "Bala"}));
  // The leaving day still belongs to the member, just as the joining day does above; Bala is gone
  // only on the 21st.
  EXPECT_EQ(names("2025-04-20"), (std::vector<std::string>{"asha", "Bala*"}));
  EXPECT_EQ(names("2025-04-21"), (std::vector<std::string>{"asha"}));
  EXPECT_EQ(q.myStaff("u2", "2025-04-20").now()->attendance->status, "present");
  EXPECT_EQ(q.myStaff("u9", "2025-04-20").now(), std::nullopt);
}

TEST_F(StaffQueries, MonthPaidAdvanceLeftAndSuggestedDeduction) {
  put(db->staffMembers(), member("s1", "Asha"));
  // Marks each day of April as present, so the full monthly pay of 1,000,000 is due. The leading
  // zero is needed because dates are kept as text in the form 2025-04-07.
  for (int day = 1; day <= 30; ++day) {
    const std::string date = "2025-04-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    put(db->attendanceDays(), AttendanceDay{"at" + date, "s1", date, "present", std::nullopt,
                                            std::nullopt, std::nullopt, "{}"});
  }
  put(db->staffPayments(), staffPayment("sp1", "advance", 500'000, 0, "2025-03-01"));
  StaffPayment cancelled = staffPayment("sp2", "advance", 700'000, 0, "2025-03-02");
  // A cancelled advance must not raise the amount still to be recovered; counted in, it would make
  // 1,000,000 left instead of 300,000.
  cancelled.status = "cancelled";
  put(db->staffPayments(), cancelled);
  put(db->staffPayments(),
      staffPayment("sp3", "salary", 600'000, 200'000, "2025-04-30", std::string("2025-04")));
  const auto month = q.staffMonth("s1", "2025-04", "2025-05-01").now();
  ASSERT_TRUE(month);
  // The deducted advance counts as paid: 600,000 in cash and 200,000 set off make 800,000.
  EXPECT_EQ(month->paidPaise, 800'000);
  // The advance of March carries over into April: 500,000 less the 200,000 already deducted.
  EXPECT_EQ(month->advanceLeftPaise, 300'000);
  EXPECT_EQ(month->payments.front().id, "sp3");
  EXPECT_EQ(month->salary.payPaise, 1'000'000);
  // Limited by the pay still due, 1,000,000 - 800,000 = 200,000, although 300,000 of the advance
  // is left.
  EXPECT_EQ(month->suggestedDeductionPaise(), 200'000);
  // Works on a copy in which more was paid than is due. The difference is -200,000, and the
  // suggestion stops at 0.
  StaffMonth more = *month;
  more.paidPaise = 1'200'000;
  EXPECT_EQ(more.suggestedDeductionPaise(), 0);
  EXPECT_EQ(q.staffMonth("none", "2025-04", "2025-05-01").now(), std::nullopt);
}

TEST_F(StaffQueries, ExpensesOfAMonthByCategory) {
  const auto expense = [&](std::string id, std::string category, std::int64_t amount,
                           std::string status, std::string paidOn) {
    Expense e;
    e.id = std::move(id);
    e.category = std::move(category);
    e.amountPaise = amount;
    e.mode = "cash";
    e.paidOn = std::move(paidOn);
    e.status = std::move(status);
    put(db->expenses(), e);
  };
  expense("e1", "rent", 1'000, "active", "2025-04-01");
  expense("e2", "tea", 200, "active", "2025-04-03");
  expense("e3", "rent", 500, "cancelled", "2025-04-04");
  expense("e4", "tea", 300, "active", "2025-05-01");
  const ExpenseMonth m = q.expenses("2025-04").now();
  // The cancelled e3 stays in the list, at the top as the newest, while e4 falls in May and is
  // left out.
  ASSERT_EQ(m.expenses.size(), 3u);
  EXPECT_EQ(m.expenses[0].id, "e3");
  // Sums leave out the cancelled 500, so rent stays at 1,000. The categories come neither by name
  // nor largest first.
  EXPECT_EQ(m.byCategory,
            (std::vector<std::pair<std::string, std::int64_t>>{{"tea", 200}, {"rent", 1'000}}));
  EXPECT_EQ(m.totalPaise(), 1'200);
  // A month without expenses gives an empty value with a total of 0, so callers need no separate
  // case for it.
  const ExpenseMonth none = q.expenses("2025-01").now();
  EXPECT_TRUE(none.expenses.empty());
  EXPECT_EQ(none.totalPaise(), 0);
}

TEST_F(PaymentQueries, MoneyPlacesAndPassbook) {
  // Cash and a bank without a named account are there before any account is set up, each with a
  // balance of 0.
  EXPECT_EQ(q.moneyAccounts().now(),
            (std::vector<MoneyAccountBalance>{
                {std::nullopt, "cash", std::nullopt, std::nullopt, std::nullopt, 0},
                {std::nullopt, "bank", std::nullopt, std::nullopt, std::nullopt, 0}}));
  put(db->moneyAccounts(),
      MoneyAccount{"m1", "HDFC", "bank", "1234", std::nullopt, std::nullopt, std::nullopt, "{}"});
  put(db->parties(), partyRow("p1", "Ravi"));
  put(db->payments(), paymentRow("pay1", "p1", 1'000, "2025-04-02"));
  Invoice binned = invoiceRow("b1", "sale", 1, "2025-04-03", 700);
  binned.status = "deleted";
  put(db->invoices(), binned);
  // The entry itself names no party, so a party name in the passbook has to be found through its
  // source.
  const auto entry = [&](std::string id, std::string account, std::optional<std::string> money,
                         std::string date, std::int64_t debit, std::int64_t credit,
                         std::string sourceType, std::string sourceId) {
    put(db->ledgerEntries(), LedgerEntry{std::nullopt, id, "j" + id, sourceType, sourceId, account,
                                         std::nullopt, money, date, debit, credit});
  };
  entry("e1", "cash", std::nullopt, "2025-04-01", 5'000, 0, "opening", "x");
  entry("e2", "cash", std::nullopt, "2025-04-02", 1'000, 0, "payment", "pay1");
  entry("e3", "cash", std::nullopt, "2025-04-03", 700, 0, "invoice", "b1");
  // The reversal has another source type but the same source id as e3, and both have to be
  // recognized as belonging to the binned bill.
  entry("e4", "cash", std::nullopt, "2025-04-03", 0, 700, "invoice_cancel", "b1");
  entry("e5", "bank", "m1", "2025-04-02", 2'000, 0, "opening", "y");

  const auto places = q.moneyAccounts().now();
  ASSERT_EQ(places.size(), 3u);
  // 5,000 + 1,000 + 700 - 700 = 6,000: the balance needs no special treatment of the binned bill,
  // because its two lines cancel out.
  EXPECT_EQ(places[0].balancePaise, 6'000);
  EXPECT_EQ(places[2].name, "HDFC");
  EXPECT_EQ(places[2].balancePaise, 2'000);
  const auto book = q.moneyEntries("cash", std::nullopt, std::nullopt, std::nullopt).now();
  // Both lines of the binned b1 are left out, which leaves e2 and e1, the newer first.
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[0].sourceId, "pay1");
  EXPECT_EQ(book[0].partyName, "Ravi");
  // The starting date is included, so the entry of that same day stays and only the opening one
  // drops out.
  EXPECT_EQ(
      q.moneyEntries("cash", std::nullopt, std::string("2025-04-02"), std::nullopt).now().size(),
      1u);
  EXPECT_EQ(q.moneyEntries("bank", std::string("m1"), std::nullopt, std::nullopt).now().size(), 1u);
  EXPECT_EQ(q.moneyBalanceBefore("cash", std::nullopt, "2025-04-03").now(), 6'000);
  // Entries of the given day itself are not counted: m1 receives its 2,000 on 2 April, so the
  // balance before that day is 0.
  EXPECT_EQ(q.moneyBalanceBefore("bank", std::string("m1"), "2025-04-02").now(), 0);
}

}  // namespace
}  // namespace morvane::query_test
