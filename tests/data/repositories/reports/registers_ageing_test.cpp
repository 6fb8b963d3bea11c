// Ageing of party balances over their open bills, and one party's history of a period.
#include <gtest/gtest.h>

#include "registers_fixture.h"

namespace morvane::query_test {
namespace {

// Balances and bills are seeded separately: a party's balance comes from its journal lines alone,
// and putting an invoice does not move it. A test can therefore pick a balance larger or smaller
// than the open bills and check how the report splits it.
class Ageing : public RegisterTest {
 protected:
  void SetUp() override { standardShop(); }
  // A party with the balance as one journal line on its first day.
  void partyWithBalance(const std::string& id, std::int64_t balancePaise) {
    put(db->parties(), partyRow(id, "Party " + id));
    put(db->ledgerEntries(),
        entryRow("e-" + id, id, "2025-01-01", balancePaise > 0 ? balancePaise : 0,
                 balancePaise < 0 ? -balancePaise : 0));
  }
  // GoogleTest builds a new fixture object for each test, so numbering restarts and a test's first
  // bill is INV-0001 with id bill-1. Expected numbers thus depend on the order of the bill()
  // calls.
  std::int64_t number_ = 0;
  // Builds the row without storing it, so that a test can set the due date, status or source
  // document before putting it.
  Invoice bill(const std::string& party, const std::string& type, const std::string& date,
               std::int64_t totalPaise) {
    ++number_;
    Invoice i =
        invoiceRow("bill-" + std::to_string(number_), type, number_, date, totalPaise, party);
    return i;
  }
};

const std::string kAsOn = "2025-06-30";

TEST_F(Ageing, ABalanceIsLaidOverTheNewestBillsAndTheRestIsTakenAsPaid) {
  partyWithBalance("c", 150000);
  Invoice older = bill("c", "sale", "2025-05-16", 80000);  // 45 days
  put(db->invoices(), older);
  Invoice newer = bill("c", "sale", "2025-06-20", 100000);  // 10 days, due date passed
  newer.dueDate = "2025-06-25";
  put(db->invoices(), newer);

  const auto rows = reports.ageing(kAsOn);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].balancePaise, 150000);
  // The newest bill takes its full 100000 first. The older one, 45 days old, gets the remaining
  // 50000 of its 80000, which falls in the second bucket. The other 30000 counts as paid.
  EXPECT_EQ(rows[0].buckets, (std::array<std::int64_t, 4>{100000, 50000, 0, 0}));
  // The older bill has no due date, so its 50000 is not overdue whatever its age.
  EXPECT_EQ(rows[0].overduePaise, 100000);
  EXPECT_EQ(rows[0].dueBills,
            (std::vector<DueBill>{{"INV-0002", "2025-06-20", 100000, std::string("2025-06-25")},
                                  {"INV-0001", "2025-05-16", 50000, std::nullopt}}));

  // The report's rows sum the same bills without listing them.
  const auto summed = reports.ageing(kAsOn, ReportQueries::DueBills::summed);
  // Copying the detailed row and clearing its bills requires balance, buckets and overdue amount
  // to be equal in both modes.
  AgeingRow expected = rows[0];
  expected.dueBills.clear();
  EXPECT_EQ(summed, std::vector<AgeingRow>{expected});
}

TEST_F(Ageing, APaymentLinkedToABillSettlesThatBillAndUnlinkedMoneyTheOldest) {
  // Three bills of 1,000.00, 708.00 and 500.00; 708.00 paid with the second bill, 300.00
  // received against no bill: the balance is 1,200.00.
  partyWithBalance("c", 120000);
  const Invoice oldest = bill("c", "sale", "2025-06-01", 100000);
  put(db->invoices(), oldest);
  const Invoice paid = bill("c", "sale", "2025-06-10", 70800);
  put(db->invoices(), paid);
  const Invoice newest = bill("c", "sale", "2025-06-20", 50000);
  put(db->invoices(), newest);
  put(db->payments(), paymentRow("pay-1", std::string("c"), 70800, "2025-06-10"));
  put(db->paymentAllocations(), allocationRow("al-1", "pay-1", paid.id, 70800));
  put(db->payments(), paymentRow("pay-2", std::string("c"), 30000, "2025-06-25"));
  // A cancelled payment linked to the newest bill settles nothing.
  Payment cancelled = paymentRow("pay-3", std::string("c"), 50000, "2025-06-21");
  cancelled.status = "cancelled";
  put(db->payments(), cancelled);
  put(db->paymentAllocations(), allocationRow("al-3", "pay-3", newest.id, 50000));

  const auto rows = reports.ageing(kAsOn);
  ASSERT_EQ(rows.size(), 1u);
  // The linked 70800 closes the second bill, so it is not listed. The newest bill takes 50000 of
  // the 120000 and the oldest the remaining 70000, which leaves the unlinked 30000 as its paid
  // part.
  EXPECT_EQ(rows[0].dueBills,
            (std::vector<DueBill>{{"INV-0003", "2025-06-20", 50000, std::nullopt},
                                  {"INV-0001", "2025-06-01", 70000, std::nullopt}}));
  EXPECT_EQ(rows[0].buckets, (std::array<std::int64_t, 4>{120000, 0, 0, 0}));

  // As on a day before the payment, the bill it settles is still open.
  const auto before = reports.ageing("2025-06-09");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(before[0].dueBills.size(), 1u);
  // On 9 June just the bill of 1 June exists. It is listed at its full 100000 even though the
  // balance is 120000, because a bill never takes more than its open amount.
  EXPECT_EQ(before[0].dueBills[0].amountPaise, 100000);
}

TEST_F(Ageing, BucketsBreakAfterThirtySixtyAndNinetyDays) {
  struct Case {
    std::string date;
    std::size_t bucket;
  };
  const std::vector<Case> cases = {{"2025-05-31", 0},   // 30 days
                                   {"2025-05-30", 1},   // 31 days
                                   {"2025-05-01", 1},   // 60 days
                                   {"2025-04-01", 2},   // 90 days
                                   {"2025-03-31", 3}};  // 91 days
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const std::string party = "p" + std::to_string(k);
    // Bill and balance are equal, so the whole amount lands in one bucket. Adding k makes each
    // party's amount different, which shows up a row mixed with another party's.
    partyWithBalance(party, 1000 + static_cast<std::int64_t>(k));
    put(db->invoices(), bill(party, "sale", cases[k].date, 1000 + static_cast<std::int64_t>(k)));
  }
  for (const AgeingRow& row : reports.ageing(kAsOn)) {
    // Rows come sorted by size of balance and not in case order, so the case index is read back
    // from the party id: p3 gives 3.
    const std::size_t k = std::stoul(row.partyId.substr(1));
    std::array<std::int64_t, 4> expected{};
    expected[cases[k].bucket] = row.balancePaise;
    EXPECT_EQ(row.buckets, expected) << cases[k].date;
  }
}

// A positive balance is laid over sales and a negative one over purchases; bills of the opposite
// side take nothing. Buckets and bill amounts stay positive for both signs.
TEST_F(Ageing, SidesSignsDueDatesAndBalancesWithoutBills) {
  partyWithBalance("supplier", -200000);
  // The purchase is larger than the debt, so it is listed with 200000 of its 250000.
  put(db->invoices(), bill("supplier", "purchase", "2025-06-01", 250000));
  put(db->invoices(), bill("supplier", "sale", "2025-06-29", 9000));  // other side: passed over
  partyWithBalance("both", 30000);
  Invoice dueToday = bill("both", "sale", "2025-06-10", 30000);
  dueToday.dueDate = kAsOn;
  put(db->invoices(), dueToday);
  put(db->invoices(), bill("both", "purchase", "2025-06-28", 40000));
  partyWithBalance("nobills", 50000);
  partyWithBalance("settled", 0);
  // An open bill does not bring a party into the report when its balance is 0.
  put(db->invoices(), bill("settled", "sale", "2025-06-01", 5000));

  const auto rows = reports.ageing(kAsOn);
  ASSERT_EQ(rows.size(), 3u);  // largest absolute balance first; a zero balance is left out
  EXPECT_EQ(rows[0].partyId, "supplier");
  EXPECT_EQ(rows[0].balancePaise, -200000);
  EXPECT_EQ(rows[0].buckets, (std::array<std::int64_t, 4>{200000, 0, 0, 0}));
  ASSERT_EQ(rows[0].dueBills.size(), 1u);
  EXPECT_EQ(rows[0].dueBills[0].amountPaise, 200000);
  EXPECT_EQ(rows[1].partyId, "nobills");
  // With no bill to date it by, the whole balance goes into the oldest bucket and none of it is
  // overdue.
  EXPECT_EQ(rows[1].buckets, (std::array<std::int64_t, 4>{0, 0, 0, 50000}));
  EXPECT_EQ(rows[1].overduePaise, 0);
  EXPECT_TRUE(rows[1].dueBills.empty());
  EXPECT_EQ(rows[2].partyId, "both");
  EXPECT_EQ(rows[2].buckets, (std::array<std::int64_t, 4>{30000, 0, 0, 0}));
  EXPECT_EQ(rows[2].overduePaise, 0);  // due on the as-on date itself
  ASSERT_EQ(rows[2].dueBills.size(), 1u);
  EXPECT_EQ(rows[2].dueBills[0].date, "2025-06-10");
}

TEST_F(Ageing, AfterThePositionOfTheDateItsBalancesAreTakenFromThePositionsPass) {
  // Balances over several accounts, equal sizes on either side, a party that nets to 0, a
  // line without a party and one after the date.
  partyWithBalance("b", 50000);
  partyWithBalance("a", -50000);
  partyWithBalance("zero", 7000);
  partyWithBalance("big", 90000);
  // The party is optional so that a line can belong to no one. The empty string given to entryRow
  // is just a placeholder, replaced by the real optional before the row is stored.
  const auto line = [&](const std::string& id, const std::optional<std::string>& party,
                        const std::string& account, const std::string& date, std::int64_t debit,
                        std::int64_t credit) {
    LedgerEntry e = entryRow(id, party.value_or(""), date, debit, credit);
    e.partyId = party;
    e.account = account;
    put(db->ledgerEntries(), e);
  };
  // Together with the 7000 debit this credit nets the party to 0, though the two lines are on
  // different accounts, so the balance must be summed over all accounts.
  line("x1", "zero", "advances", "2025-02-01", 0, 7000);
  line("x2", "big", "sales", "2025-03-01", 0, 20000);
  line("x3", std::nullopt, "receivable", "2025-03-01", 4000, 0);
  // Dated one day after the as-on date. If it counted, the balance of party a would be 49000
  // instead of -50000.
  line("x4", "a", "receivable", "2025-07-01", 99000, 0);
  put(db->invoices(), bill("b", "sale", "2025-06-01", 50000));

  // A new ReportQueries has run no other report, so this result comes from ageing's own reading of
  // the journal and serves as the reference.
  const auto alone = ReportQueries(*db).ageing(kAsOn);
  std::vector<std::string> order;
  for (const auto& row : alone)
    order.push_back(row.partyId + " " + std::to_string(row.balancePaise));
  // For big, 90000 less 20000 gives 70000. Parties a and b are equal in absolute size, and a comes
  // first.
  EXPECT_EQ(order, (std::vector<std::string>{"big 70000", "a -50000", "b 50000"}));

  const ReportQueries shared(*db);
  // This must run before ageing on the same object and for the same date, since it is the pass
  // whose balances are reused. The observer is attached afterwards so that the statements of
  // position itself are not recorded.
  shared.position(kAsOn);
  std::vector<std::string> statements;
  db->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
  const auto after = shared.ageing(kAsOn);
  // Detached before the checks: the callback holds a reference to the local vector and must not
  // outlive it.
  db->setStatementObserver({});
  EXPECT_EQ(after, alone);
  // Without this, the loop below would pass on an empty list. Ageing still has to query for the
  // bills, so some statements are expected.
  ASSERT_FALSE(statements.empty());
  for (const std::string& sql : statements) {
    EXPECT_EQ(sql.find("ledger_entries"), std::string::npos) << sql;
  }
}

TEST_F(Ageing, ReturnsTakeOffTheOpenAmountAndBadDatesFail) {
  partyWithBalance("c", 70000);
  Invoice sold = bill("c", "sale", "2025-06-20", 60000);
  put(db->invoices(), sold);
  Invoice returned = bill("c", "credit_note", "2025-06-21", 10000);
  // The link to the sale is what makes the credit note reduce that bill.
  returned.sourceDocumentId = sold.id;
  put(db->invoices(), returned);
  const auto rows = reports.ageing(kAsOn);
  ASSERT_EQ(rows.size(), 1u);
  // The sale is open for 60000 less 10000, so 50000 sits in the first bucket. The 20000 of balance
  // that no bill covers goes to the last.
  EXPECT_EQ(rows[0].buckets, (std::array<std::int64_t, 4>{50000, 0, 0, 20000}));

  // The first date has the right form but is not in the calendar; the second is a real day in the
  // wrong form. Both are refused with the same error.
  EXPECT_THROW(reports.ageing("2025-02-30"), ReportDateError);
  EXPECT_THROW(reports.ageing("30/06/2025"), ReportDateError);
}

TEST_F(Ageing, OnlyFinalReturnsMadeByTheDayTakeOffAndADebitNoteTakesOffItsPurchase) {
  partyWithBalance("c", 60000);
  Invoice sold = bill("c", "sale", "2025-06-20", 60000);
  put(db->invoices(), sold);
  Invoice later = bill("c", "credit_note", "2025-07-02", 10000);  // after the as-on date
  later.sourceDocumentId = sold.id;
  put(db->invoices(), later);
  Invoice voided = bill("c", "credit_note", "2025-06-22", 20000);
  voided.sourceDocumentId = sold.id;
  voided.status = "cancelled";
  put(db->invoices(), voided);
  partyWithBalance("s", -30000);
  Invoice bought = bill("s", "purchase", "2025-06-25", 30000);
  put(db->invoices(), bought);
  Invoice sentBack = bill("s", "debit_note", "2025-06-26", 5000);
  sentBack.sourceDocumentId = bought.id;
  put(db->invoices(), sentBack);

  const auto rows = reports.ageing(kAsOn);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].partyId, "c");
  // Neither note counts, so the sale is open in full. Had the later one been taken off, the row
  // would read 50000 and 10000 in the last bucket.
  EXPECT_EQ(rows[0].buckets, (std::array<std::int64_t, 4>{60000, 0, 0, 0}));
  EXPECT_EQ(rows[1].partyId, "s");
  // The debit note lowers the purchase to 25000, and the 5000 left of the 30000 owed has no bill
  // to rest on.
  EXPECT_EQ(rows[1].buckets, (std::array<std::int64_t, 4>{25000, 0, 0, 5000}));
}

TEST_F(Ageing, PartyHistoryListsCancelledBillsButCountsOnlyFinalOnes) {
  put(db->parties(), partyRow("c", "Asha"));
  // This line falls on the first day of the period, so it belongs to the period and not to the
  // opening balance.
  put(db->ledgerEntries(), entryRow("e1", "c", "2025-04-01", 10000, 0));
  put(db->ledgerEntries(), entryRow("e2", "c", "2025-04-15", 0, 4000));
  put(db->ledgerEntries(), entryRow("e3", "c", "2025-05-02", 500, 0));
  Invoice sold = bill("c", "sale", "2025-04-01", 10000);
  put(db->invoices(), sold);
  Invoice cancelled = bill("c", "sale", "2025-04-02", 7000);
  cancelled.status = "cancelled";
  put(db->invoices(), cancelled);
  Invoice binned = bill("c", "sale", "2025-04-03", 1000);
  binned.status = "deleted";
  put(db->invoices(), binned);
  Invoice back = bill("c", "credit_note", "2025-04-10", 2000);
  put(db->invoices(), back);
  InvoiceLine soldLine = lineRow("l1", sold.id, 1, "soap", 5000);
  soldLine.name = "Soap";
  soldLine.totalPaise = 10000;
  put(db->invoiceLines(), soldLine);
  InvoiceLine backLine = lineRow("l2", back.id, 1, "soap", 1000);
  backLine.name = "Soap";
  backLine.totalPaise = 2000;
  put(db->invoiceLines(), backLine);
  put(db->invoiceLines(), lineRow("l3", cancelled.id, 1, "soap", 9000));
  put(db->payments(), paymentRow("pay1", "c", 4000, "2025-04-15"));
  put(db->payments(), paymentRow("pay2", "c", 300, "2025-04-16", "out", "upi"));
  put(db->paymentAllocations(), allocationRow("a1", "pay1", sold.id, 4000));

  const PartyHistory h = reports.partyHistory("c", {"2025-04-01", "2025-04-30"});
  EXPECT_EQ(h.openingPaise, 0);
  // From the journal alone: 10000 less 4000. The May line is outside the period, and the outgoing
  // payment of 300 has no journal line here, so it changes nothing.
  EXPECT_EQ(h.closingPaise, 6000);
  // The sale, the cancelled sale and the credit note are listed; the deleted bill is not.
  ASSERT_EQ(h.bills.size(), 3u);
  EXPECT_EQ(h.bills[0].paidPaise, 4000);
  EXPECT_EQ(h.bills[0].itemCount, 1);
  EXPECT_EQ(h.bills[1].status, "cancelled");
  EXPECT_EQ(h.soldPaise(), 10000);
  EXPECT_EQ(h.customerReturnsPaise(), 2000);
  EXPECT_EQ(h.boughtPaise(), 0);
  // The return is subtracted from the sale: quantity 5000 less 1000, amount 10000 less 2000. The
  // cancelled bill's soap line is not counted.
  EXPECT_EQ(h.products, (std::vector<Total>{{"Soap", std::nullopt, 4000, 8000, 0}}));
  EXPECT_EQ(h.receivedPaise(), 4000);
  EXPECT_EQ(h.paidOutPaise(), 300);
  EXPECT_EQ(reports.partyHistory("c", {"2025-05-01", "2025-05-31"}).openingPaise, 6000);
  // A period that ends before it starts still opens with what was owed before its start.
  const PartyHistory reversed = reports.partyHistory("c", {"2025-05-10", "2025-04-10"});
  // Opening takes every line before 10 May, 10000 - 4000 + 500. Closing takes the lines up to 10
  // April, which is just the first.
  EXPECT_EQ(reversed.openingPaise, 6500);
  EXPECT_EQ(reversed.closingPaise, 10000);
}

// The history reads each part of its bills once, in one statement; its bills and products
// are those the statements of each part give, in their order: bills by date, finalizing time
// and id, products by amount then by item id or name, each with the largest of its names.
TEST_F(Ageing, PartyHistoryBillsAndProductsAreWhatTheirOwnStatementsGive) {
  put(db->parties(), partyRow("c", "Asha"));
  put(db->parties(), partyRow("d", "Dev"));
  put(db->invoiceSeries(), seriesRow("s-ret", "CN"));
  const auto add = [&](const std::string& party, const std::string& type, const std::string& date,
                       std::int64_t total, std::int64_t finalizedAt,
                       const std::string& status = "final", const std::string& series = "s-inv") {
    Invoice i = bill(party, type, date, total);
    i.status = status;
    i.seriesId = series;
    i.finalizedAt = DateTime(finalizedAt);
    put(db->invoices(), i);
    return i.id;
  };
  const auto line = [&](const std::string& id, const std::string& billId,
                        std::optional<std::string> item, const std::string& name,
                        std::int64_t qtyMilli, std::int64_t totalPaise) {
    // The last argument is the unit size in thousandths, so the quantities counted are half of
    // qtyMilli: 2000 becomes 1000.
    InvoiceLine l = lineRow(id, billId, 1, std::move(item), qtyMilli, 500);
    l.name = name;
    l.totalPaise = totalPaise;
    put(db->invoiceLines(), l);
  };
  // Three sales of one day: finalizing time before number, then the id.
  const std::string late = add("c", "sale", "2025-04-05", 9000, 1'700'000'900);
  const std::string early = add("c", "sale", "2025-04-05", 1000, 1'700'000'100);
  const std::string tied = add("c", "sale", "2025-04-05", 1000, 1'700'000'100);
  line("l1", late, "soap", "Soap", 2000, 5000);
  line("l2", early, "soap", "Soap bar", 1000, 3000);
  line("l3", late, std::nullopt, "Delivery", 1000, 500);
  const std::string bought = add("c", "purchase", "2025-04-02", 8000, 1'700'000'000);
  line("l4", bought, "rice", "Rice", 4000, 8000);
  const std::string back =
      add("c", "credit_note", "2025-04-20", 2500, 1'700'000'000, "final", "s-ret");
  line("l5", back, "soap", "Soap", 1000, 2500);
  const std::string toThem = add("c", "debit_note", "2025-04-21", 1000, 1'700'000'000);
  line("l6", toThem, "rice", "Rice", 500, 1000);
  const std::string cancelled = add("c", "sale", "2025-04-06", 700, 1'700'000'000, "cancelled");
  line("l7", cancelled, "soap", "Soap", 1000, 700);
  const std::string draft = add("c", "sale", "2025-04-07", 600, 1'700'000'000, "draft");
  line("l8", draft, "oil", "Oil", 1000, 600);
  add("c", "sale", "2025-04-08", 0, 1'700'000'000);  // no lines
  add("c", "sale", "2025-04-09", 400, 1'700'000'000, "deleted");
  add("d", "sale", "2025-04-10", 900, 1'700'000'000);
  const std::string later = add("c", "sale", "2025-05-01", 900, 1'700'000'000);
  line("l9", later, "soap", "Soap", 1000, 900);
  // A bill of no known series is not listed, but its lines count among the products.
  const std::string unlisted = add("c", "sale", "2025-04-11", 300, 1'700'000'000, "final", "s-x");
  line("l10", unlisted, "zinc", "Zinc", 1000, 500);
  put(db->payments(), paymentRow("pay1", "c", 1000, "2025-04-05"));
  Payment voided = paymentRow("pay2", "c", 500, "2025-04-05");
  voided.status = "cancelled";
  put(db->payments(), voided);
  put(db->paymentAllocations(), allocationRow("a1", "pay1", late, 1000));
  put(db->paymentAllocations(), allocationRow("a2", "pay2", late, 500));

  const DateRange april{"2025-04-01", "2025-04-30"};
  std::vector<PartyHistoryBill> bills;
  // The inner join on the series drops a bill whose series has no row. Payments count only while
  // active, so the first sale shows 1000 paid and not 1500.
  for (const auto& row : reports.rows(
           "SELECT i.id, i.invoice_date, s.prefix || '-' || printf('%04d', i.number) AS number, "
           "i.type, i.total_paise, i.status, (SELECT count(*) FROM invoice_lines l WHERE "
           "l.invoice_id = i.id) AS lines, (SELECT sum(a.amount_paise) FROM payment_allocations a "
           "JOIN payments p ON p.id = a.payment_id AND p.status = 'active' WHERE a.invoice_id = "
           "i.id) AS paid FROM invoices i JOIN invoice_series s ON s.id = i.series_id WHERE "
           "i.party_id = ? AND i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND "
           "i.status <> 'deleted' AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, "
           "i.finalized_at, i.id",
           {"c", april.from, april.to})) {
    bills.push_back(PartyHistoryBill{sql::textOf(row, "invoice_date"), sql::textOf(row, "id"),
                                     sql::intOf(row, "lines"), sql::textOf(row, "number"),
                                     sql::intOf(row, "paid"), sql::textOf(row, "status"),
                                     sql::intOf(row, "total_paise"), sql::textOf(row, "type")});
  }
  std::vector<Total> products;
  const std::string sign = "(CASE WHEN i.type IN ('credit_note', 'debit_note') THEN -1 ELSE 1 END)";
  // Notes count as negative, sales and purchases as positive. Lines are grouped by item id, or by
  // name when there is none. The series is not joined here, which is why the zinc line counts
  // although its bill is not listed.
  for (const auto& row : reports.rows(
           "SELECT max(l.name) AS name, sum(" + sign +
               " * ((l.qty_milli * l.unit_size_milli + 500) / 1000)) AS q, sum(" + sign +
               " * l.total_paise) AS t FROM invoice_lines l JOIN invoices i ON i.id = "
               "l.invoice_id WHERE i.party_id = ? AND i.type IN ('sale', 'purchase', "
               "'credit_note', 'debit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ? "
               "AND ? GROUP BY coalesce(l.item_id, l.name) ORDER BY t DESC, coalesce(l.item_id, "
               "l.name)",
           {"c", april.from, april.to})) {
    products.push_back(Total{sql::textOf(row, "name"), std::nullopt, sql::intOf(row, "q"),
                             sql::intOf(row, "t"), 0});
  }
  // Fixed counts keep the comparison from passing on two empty lists. The nine include the
  // cancelled sale, the draft and the bill without lines; oil is not among the products because
  // its bill is a draft.
  ASSERT_EQ(bills.size(), 9u);
  ASSERT_EQ(products.size(), 4u);

  // Asking for profit must leave the bills and products unchanged.
  for (const bool withProfit : {false, true}) {
    const PartyHistory h = reports.partyHistory("c", april, {}, withProfit);
    EXPECT_EQ(h.bills, bills);
    EXPECT_EQ(h.products, products);
  }
  const PartyHistory h = reports.partyHistory("c", april);
  EXPECT_EQ(h.bills[1].id, early);
  EXPECT_EQ(h.bills[2].id, tied);
  EXPECT_EQ(h.bills[3].id, late);
  EXPECT_EQ(h.bills[3].itemCount, 2);
  EXPECT_EQ(h.bills[3].paidPaise, 1000);
  EXPECT_EQ(h.bills[7].number, "CN-0005");
  EXPECT_EQ(h.products[0].label, "Rice");
  // The amount is 5000 + 3000 - 2500 and the quantity 1000 + 500 - 500. The label is the larger of
  // the two names under the one item id.
  EXPECT_EQ(h.products[1], (Total{"Soap bar", std::nullopt, 1000, 5500, 0}));
  // Equal amounts by item id or name.
  EXPECT_EQ(h.products[2].label, "Delivery");
  EXPECT_EQ(h.products[3].label, "Zinc");
}

}  // namespace
}  // namespace morvane::query_test
