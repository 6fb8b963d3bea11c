// The home page's live figures: the week's Monday, the day/week/month sales, money in hand,
// dues and overdue amounts, how bills were paid, the best categories and products, and the
// daily trade, with and without a firm scope.
#include "data/repositories/queries/query_fixture.h"

namespace morvane::query_test {
namespace {

// Both helpers store bare rows through put(), so a test can set up only what a figure needs: a
// ledger line without its counterpart, or a payment already tied to its bill.
class DashboardTest : public QueryTest {
 protected:
  void SetUp() override { standardShop(); }

  // Each line gets a journal of its own ("j-" plus the id), so the debits and credits passed here
  // need not balance. The entry date is fixed before the days the tests ask about, so money and
  // dues must come out as running balances, not as the trade of one week or month.
  void ledger(std::string id, std::string account, std::optional<std::string> party,
              std::int64_t debit, std::int64_t credit,
              std::optional<std::string> firm = std::nullopt) {
    LedgerEntry e;
    e.id = id;
    e.journalId = "j-" + id;
    e.sourceType = "invoice";
    e.sourceId = "x";
    e.account = std::move(account);
    e.partyId = std::move(party);
    e.entryDate = "2025-03-01";
    e.debitPaise = debit;
    e.creditPaise = credit;
    e.firmId = std::move(firm);
    put(db->ledgerEntries(), e);
  }
  // The allocation, with id "a-" plus the payment's id, is the one row that ties the payment to
  // the bill, and it carries the whole amount. Nothing here holds the amount to the bill's total.
  void paid(std::string id, std::string bill, std::int64_t amount, std::string mode = "cash",
            std::string on = "2025-04-01") {
    put(db->payments(), paymentRow(id, std::nullopt, amount, on, "in", mode));
    put(db->paymentAllocations(), allocationRow("a-" + id, id, bill, amount));
  }
};

// The result is the latest Monday on or before the day, so a Monday gives itself and a Sunday
// steps back six days, not forward one.
TEST_F(DashboardTest, MondayOfStepsBackToTheWeeksMonday) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2025-04-07", "2025-04-07"},  // a Monday
      {"2025-04-13", "2025-04-07"},  // a Sunday
      {"2025-04-02", "2025-03-31"},  // across a month
      {"2026-01-01", "2025-12-29"},  // across a year
  };
  for (const auto& [day, monday] : cases) EXPECT_EQ(Queries::mondayOf(day), monday) << day;
}

TEST_F(DashboardTest, HeadlineFiguresOnTheFirstOfAMonth) {
  // 2025-04-01 is a Tuesday: the week began on 31 March, the month did not.
  put(db->invoices(), invoiceRow("t1", "sale", 1, "2025-04-01", 1000));
  put(db->invoices(), invoiceRow("t2", "sale", 2, "2025-04-01", 2000));
  // Counts for the week but not the month: the week is 1000 + 2000 + 4000 = 7000, while the month
  // is 1000 + 2000 + 8000 = 11000, as it runs past today to take in f1.
  put(db->invoices(), invoiceRow("m1", "sale", 3, "2025-03-31", 4000));
  put(db->invoices(), invoiceRow("f1", "sale", 4, "2025-04-25", 8000));  // later this month
  put(db->invoices(), invoiceRow("p1", "purchase", 5, "2025-04-01", 9999));
  Invoice cancelled = invoiceRow("c1", "sale", 6, "2025-04-01", 5000);
  cancelled.status = "cancelled";
  put(db->invoices(), cancelled);
  // Cash, bank and receivables are debit less credit, here 700 - 200 = 500 for cash and 500 - 100
  // = 400 to get. Payables turn the sign round, so a credit of 300 shows as 300 to give.
  ledger("e1", "cash", std::nullopt, 700, 200);
  ledger("e2", "bank", std::nullopt, 900, 0);
  ledger("e3", "receivables", "pa", 500, 0);
  ledger("e4", "receivables", "pa", 0, 100);
  ledger("e5", "payables", "pb", 0, 300);

  const Dashboard d = q.dashboard("2025-04-01", std::nullopt).now();
  EXPECT_EQ(d, (Dashboard{.todaySalesPaise = 3000,
                          .todayBills = 2,
                          .weekSalesPaise = 7000,
                          .monthSalesPaise = 11000,
                          .toGetPaise = 400,
                          .toGivePaise = 300,
                          .cashPaise = 500,
                          .bankPaise = 900,
                          .overduePaise = 0}));
}

// Only the first bill adds to the figure: 10000 less 1000 TDS plus 200 TCS is 9200 payable, and
// 4000 paid and 1500 returned leave 3700.
TEST_F(DashboardTest, OverdueIsWhatIsStillDueOnBillsDueBeforeToday) {
  Invoice half = invoiceRow("h", "sale", 1, "2025-03-01", 10000);
  half.dueDate = "2025-04-09";
  half.tdsPaise = 1000;
  half.tcsPaise = 200;
  put(db->invoices(), half);
  paid("pay1", "h", 4000);
  Invoice returned = invoiceRow("r", "credit_note", 2, "2025-03-05", 1500);
  // This link is what sets the credit note against bill h; the return lowers that bill's due and
  // is not a bill of its own.
  returned.sourceDocumentId = "h";
  put(db->invoices(), returned);
  Invoice dueToday = invoiceRow("t", "sale", 3, "2025-03-01", 7000);
  // The due day itself is not yet overdue, so the comparison with today must be strict.
  dueToday.dueDate = "2025-04-10";
  put(db->invoices(), dueToday);
  // Paid 3000 against 1000. The extra 2000 must not eat into what other bills owe, so each bill's
  // due stops at zero before the sum; otherwise the total would be 1700, not 3700.
  Invoice overpaid = invoiceRow("o", "sale", 4, "2025-03-01", 1000);
  overpaid.dueDate = "2025-04-01";
  put(db->invoices(), overpaid);
  paid("pay2", "o", 3000);
  put(db->invoices(), invoiceRow("n", "sale", 5, "2025-03-01", 6000));  // no due date

  EXPECT_EQ(q.dashboard("2025-04-10", std::nullopt).now().overduePaise,
            10000 - 1000 + 200 - 4000 - 1500);
}

TEST_F(DashboardTest, OverdueCountsActivePaymentsAndFinalCreditNotesOfTheScopesFirm) {
  const std::string firm = "0b9e8a52-4444-4c5d-8e9f-0a1b2c3d4e5f";
  const auto due = [&](std::string id, std::int64_t number, std::int64_t total,
                       std::optional<std::string> ofFirm) {
    Invoice bill = invoiceRow(std::move(id), "sale", number, "2025-03-01", total);
    bill.dueDate = "2025-04-01";
    bill.firmId = std::move(ofFirm);
    put(db->invoices(), bill);
  };
  // Paid twice in part, once by a payment since cancelled.
  due("a", 1, 10000, firm);
  paid("pa1", "a", 1000);
  paid("pa2", "a", 2000);
  // The allocation of this payment stays in place, so the payment's own status has to be checked.
  // Counting it would bring the due on bill a from 7000 down to 2000.
  Payment cancelled = paymentRow("pa3", std::nullopt, 5000, "2025-04-01", "in", "cash");
  cancelled.status = "cancelled";
  put(db->payments(), cancelled);
  put(db->paymentAllocations(), allocationRow("a-pa3", "pa3", "a", 5000));
  // Sets the firm on all the payments stored so far, as paid() takes none. It has to run after the
  // three puts above, or it would miss rows.
  db->execute("UPDATE payments SET firm_id = ?", {firm});
  // Returned in part by a final credit note; a cancelled one takes nothing off.
  due("b", 2, 8000, firm);
  Invoice back = invoiceRow("cb", "credit_note", 3, "2025-03-05", 3000);
  back.sourceDocumentId = "b";
  back.firmId = firm;
  put(db->invoices(), back);
  Invoice voided = invoiceRow("cv", "credit_note", 4, "2025-03-06", 4000);
  voided.sourceDocumentId = "b";
  voided.status = "cancelled";
  voided.firmId = firm;
  put(db->invoices(), voided);
  // Another firm's bill counts only without a scope.
  due("c", 5, 600, "0b9e8a52-5555-4c5d-8e9f-0a1b2c3d4e5f");

  // Bill a leaves 7000 and bill b leaves 5000, so the firm owes 12000; without a scope the other
  // firm's 600 makes it 12600.
  const std::int64_t ofTheFirm = (10000 - 1000 - 2000) + (8000 - 3000);
  EXPECT_EQ(q.dashboard("2025-04-10", std::nullopt).now().overduePaise, ofTheFirm + 600);
  EXPECT_EQ(q.dashboard("2025-04-10", "firm:" + firm).now().overduePaise, ofTheFirm);
}

// The two prefixes differ in how they treat lines that carry no firm: "firm:" leaves them out and
// gives 700, while "firm1:" adds them to the firm's own and gives 750. Another firm's bank line
// stays out of both.
TEST_F(DashboardTest, FirmScopeNarrowsMoneyToTheFirmsJournalLines) {
  const std::string firm = "0b9e8a52-4444-4c5d-8e9f-0a1b2c3d4e5f";
  ledger("e1", "cash", std::nullopt, 700, 0, firm);
  ledger("e2", "cash", std::nullopt, 50, 0);
  ledger("e3", "bank", std::nullopt, 300, 0, "0b9e8a52-5555-4c5d-8e9f-0a1b2c3d4e5f");
  EXPECT_EQ(q.dashboard("2025-04-10", "firm:" + firm).now().cashPaise, 700);
  EXPECT_EQ(q.dashboard("2025-04-10", "firm1:" + firm).now().cashPaise, 750);
  EXPECT_EQ(q.dashboard("2025-04-10", "firm:" + firm).now().bankPaise, 0);
  // A scope without a known prefix is refused by the call itself, before now() is asked for,
  // rather than being read as no scope.
  EXPECT_THROW(q.dashboard("2025-04-10", std::string("godown-1")), QueryArgumentError);
  EXPECT_THROW(q.howPaid("2025-04-01", "2025-04-30", std::string("")), QueryArgumentError);
}

// Bills are picked by their own date, and payments then follow their bill whenever they were made.
// Of m1's 10000, 3000 in cash and 2000 by UPI came in April, yet they stand in March with 5000
// still due.
TEST_F(DashboardTest, ATodayPaymentForLastMonthsBillCountsInLastMonthsHowPaid) {
  put(db->invoiceSeries(), seriesRow("s-b", "B"));
  put(db->invoices(), invoiceRow("m1", "sale", 1, "2025-03-20", 10000));
  Invoice second = invoiceRow("m2", "sale", 2, "2025-03-21", 5000);
  second.seriesId = "s-b";
  put(db->invoices(), second);
  paid("pay1", "m1", 3000, "cash", "2025-04-10");
  paid("pay2", "m1", 2000, "upi", "2025-04-10");
  // A deleted payment counts for nothing even though its allocation remains, so series B still
  // shows its full 5000 as due.
  Payment binned = paymentRow("pay3", std::nullopt, 5000, "2025-04-10", "in", "bank");
  binned.status = "deleted";
  put(db->payments(), binned);
  put(db->paymentAllocations(), allocationRow("a3", "pay3", "m2", 5000));

  const auto march = q.howPaid("2025-03-01", "2025-03-31", std::nullopt).now();
  EXPECT_EQ(march, (std::vector<HowPaidRow>{{"B", 0, 0, 0, 5000}, {"INV", 3000, 2000, 0, 5000}}));
  // No bill is dated in April, so the April payments alone make no row.
  EXPECT_TRUE(q.howPaid("2025-04-01", "2025-04-30", std::nullopt).now().empty());
  EXPECT_EQ(q.dashboard("2025-04-10", std::nullopt).now().todaySalesPaise, 0);
}

TEST_F(DashboardTest, SalesByCategoryNetsReturnsAndProductsKeepTheBestSix) {
  for (int k = 1; k <= 8; ++k) {
    Item it = itemRow("it" + std::to_string(k), "Product " + std::to_string(k));
    // Category names are trimmed before grouping, so " Grocery " becomes "Grocery", and one of
    // blanks alone joins the lines that have no category.
    it.category = k <= 4 ? " Grocery " : k == 5 ? "  " : "Dairy";
    put(db->items(), it);
  }
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-02", 0));
  for (int k = 1; k <= 8; ++k) {
    // The figures come from the lines: the bill's own total is 0, and line k is worth 1000 * k,
    // which gives each product a distinct rank.
    InvoiceLine l = lineRow("l" + std::to_string(k), "b1", k, "it" + std::to_string(k), 1000);
    l.totalPaise = 1000 * k;
    put(db->invoiceLines(), l);
  }
  // A line without an item has no category to look up, so its 400 joins product 5's 5000 to make
  // 5400.
  InvoiceLine typed = lineRow("l9", "b1", 9, std::nullopt, 1000);
  typed.totalPaise = 400;
  put(db->invoiceLines(), typed);
  // Dairy sold 6000 + 7000 + 8000; a return of 21000 takes it off the chart.
  put(db->invoices(), invoiceRow("c1", "credit_note", 2, "2025-04-03", 0));
  InvoiceLine back = lineRow("lc", "c1", 1, "it8", 1000);
  back.totalPaise = 21000;
  put(db->invoiceLines(), back);

  EXPECT_EQ(q.salesBy("2025-04-01", "2025-04-30", std::nullopt).now(),
            (std::vector<SalesByRow>{{"Grocery", 10000}, {"", 5400}}));
  // The last argument switches from categories to products. Product 8 falls to 8000 - 21000 =
  // -13000 and drops out, and Product 1 at 1000 is cut by the limit of six.
  const auto products = q.salesBy("2025-04-01", "2025-04-30", std::nullopt, true).now();
  std::vector<std::string> names;
  for (const auto& p : products) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Product 7", "Product 6", "Product 5", "Product 4",
                                             "Product 3", "Product 2"}));
}

// Returns are netted on the day they are dated: 1000 - 300 = 700 sold on the 3rd, and 5000 - 500 =
// 4500 bought on the 5th. Rows come in date order, whatever the order of storing.
TEST_F(DashboardTest, DailyTradeGivesOneRowPerDayWithBills) {
  put(db->invoices(), invoiceRow("s1", "sale", 1, "2025-04-03", 1000));
  put(db->invoices(), invoiceRow("c1", "credit_note", 2, "2025-04-03", 300));
  put(db->invoices(), invoiceRow("s2", "sale", 3, "2025-04-01", 2000));
  put(db->invoices(), invoiceRow("p1", "purchase", 4, "2025-04-05", 5000));
  put(db->invoices(), invoiceRow("d1", "debit_note", 5, "2025-04-05", 500));
  // An order is not trade yet, so the 4th gets no row at all rather than one of zeros.
  put(db->invoices(), invoiceRow("o1", "sale_order", 6, "2025-04-04", 9000));
  EXPECT_EQ(q.dailyTrade("2025-04-01", "2025-04-30", std::nullopt).now(),
            (std::vector<DailyTradeRow>{
                {"2025-04-01", 2000, 0}, {"2025-04-03", 700, 0}, {"2025-04-05", 0, 4500}}));
}

TEST_F(DashboardTest, ListeningDeliversAgainAfterACommitToAWatchedTable) {
  // Declared before the subscription, so it is destroyed after it; the callback writes to it by
  // reference.
  std::vector<std::int64_t> seen;
  const auto sub = q.dashboard("2025-04-01", std::nullopt).listen([&](const Dashboard& d) {
    seen.push_back(d.todaySalesPaise);
  });
  put(db->invoices(), invoiceRow("t1", "sale", 1, "2025-04-01", 1000));
  // Neither a commit to items nor a run that writes nothing may add a third value. The 0 in the
  // list is the first delivery, made before any bill exists.
  put(db->items(), itemRow("it", "Not watched"));
  db->run([] {});
  EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1000}));
}

}  // namespace
}  // namespace morvane::query_test
