// Receipts and payments out: validation, allocation to open bills (oldest first, ticked,
// typed), firms, shared receipt numbers, and cancel and the recycle bin of a payment.
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Drives receipts and payments out through the billing repository against the fixture's database,
// then reads back what was stored and what was queued in the outbox. Set-up puts one item and one
// party in place, and the bills made for that party differ in date, type and firm. Such a bill
// comes to 11800 paise: 2 units at 5000 plus 18% tax. Allocation checks read the queued payment
// operation rather than the balances of the bills. Steps within a test build on each other, since
// a payment changes what the next one finds owing.
class Payments : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
  }
  // A nullopt firm goes into the options as it is, so the bill carries no firm of its own; the
  // firm tests depend on telling that apart from a bill of "f1".
  std::string billOn(const std::string& date, const std::string& type = "sale",
                     std::optional<std::string> firm = std::nullopt) {
    return make()->createBill({saleLine("i1")}, bill([&](BillOptions& o) {
                                o.type = type;
                                o.partyId = "p1";
                                o.date = date;
                                o.firmId = firm;
                              }));
  }
  // The allocations of the latest payment, as bill id → paise.
  std::vector<std::pair<std::string, std::int64_t>> lastAllocations() {
    // Call this only after a payment has been recorded, because the optional from text() is
    // dereferenced unchecked. The highest seq is the newest operation, and the entity filter skips
    // the bills queued in between.
    const Payload p =
        Payload::parse(*text("SELECT payload FROM outbox WHERE entity = 'payment' ORDER BY seq "
                             "DESC LIMIT 1"));
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const auto& a : p["allocations"]) {
      out.emplace_back(a["invoice_id"].get<std::string>(), a["amount_paise"].get<std::int64_t>());
    }
    return out;
  }
  // Starts from default options, so a test names only the fields it changes.
  static PaymentOptions with(const std::function<void(PaymentOptions&)>& set) {
    PaymentOptions o;
    set(o);
    return o;
  }
};

TEST_F(Payments, MoneyInWithTdsSettlesTheOldestBillsFirst) {
  const std::string newer = billOn("2025-04-09");
  const std::string older = billOn("2025-04-02");
  const std::string sameDay = billOn("2025-04-02");  // numbered after `older`
  // The tax deducted counts towards the bill: 10000 + 1000 settles 11000 of the older bill's
  // 11800. That leaves 800 owing, and nothing reaches the other two bills.
  make()->receivePayment(10000, std::string("2025-04-10"), "cash", "p1",
                         with([](PaymentOptions& o) { o.tdsPaise = 1000; }));
  EXPECT_EQ(lastAllocations(), (std::vector<std::pair<std::string, std::int64_t>>{{older, 11000}}));
  Payload receipt = Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"));
  // The allocation's id is not known to the test, so it is overwritten before the whole text is
  // compared. The comparison covers key order too.
  receipt["allocations"][0]["id"] = "<id>";
  EXPECT_EQ(receipt.dump(),
            R"({"party_id":"p1","direction":"in","mode":"cash","amount_paise":10000,)"
            R"("tds_paise":1000,"paid_on":"2025-04-10","with_bill":false,"allocations":[)"
            R"({"id":"<id>","invoice_id":")" +
                older +
                R"(","amount_paise":11000}],)"
                R"("made_by_name":"Asha"})");

  // What is still owed is 800 + 11800 + 11800 = 24400, so 25600 of this receipt stays unallocated
  // while its recorded amount remains 50000. The two bills of the same date are settled in the
  // order of their numbers.
  make()->receivePayment(50000, std::nullopt, "upi", "p1");
  EXPECT_EQ(lastAllocations(), (std::vector<std::pair<std::string, std::int64_t>>{
                                   {older, 800}, {sameDay, 11800}, {newer, 11800}}));
  EXPECT_TRUE(make()->openBills("p1", "sale").empty());
  EXPECT_EQ(
      Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"))["amount_paise"],
      50000);
}

TEST_F(Payments, TickedAndTypedBillsAndTcs) {
  const std::string a = billOn("2025-04-01", "purchase");
  const std::string b = billOn("2025-04-02", "purchase");
  // TCS works the other way from TDS: it is taken off before allocation, so 10000 - 200 = 9800
  // reaches the bill. Ticking `b` overrides the oldest-first order, which would have started with
  // `a`.
  make()->payOut(10000, "bank", "p1", std::string("UTR1"), std::nullopt,
                 with([&](PaymentOptions& o) {
                   o.tcsPaise = 200;
                   o.bills = std::vector<std::string>{b};
                 }));
  EXPECT_EQ(lastAllocations(), (std::vector<std::pair<std::string, std::int64_t>>{{b, 9800}}));

  EXPECT_THROW(
      make()->payOut(5000, "cash", "p1", std::nullopt, std::nullopt, with([&](PaymentOptions& o) {
                       o.linked = {{{a, 12000}}};
                     })),
      RepositoryArgumentError);  // more than the bill owes
  EXPECT_THROW(
      make()->payOut(5000, "cash", "p1", std::nullopt, std::nullopt, with([&](PaymentOptions& o) {
                       // 6000 is within the 11800 that `a` owes, so here it is the 5000 paid that
                       // sets the limit.
                       o.linked = {{{a, 6000}}};
                     })),
      RepositoryArgumentError);  // more than the payment
  EXPECT_THROW(
      make()->payOut(5000, "cash", "p1", std::nullopt, std::nullopt, with([&](PaymentOptions& o) {
                       o.linked = {{{"nope", 100}}};
                     })),
      RepositoryArgumentError);  // not an open bill
  make()->payOut(5000, "cash", "p1", std::nullopt, std::nullopt, with([&](PaymentOptions& o) {
                   // A link of zero is accepted but leaves no allocation. The 2000 not linked
                   // stays unallocated instead of being spread over the open bills, although both
                   // still owe money.
                   o.linked = {{{a, 3000}, {b, 0}}};
                 }));
  EXPECT_EQ(lastAllocations(), (std::vector<std::pair<std::string, std::int64_t>>{{a, 3000}}));
}

TEST_F(Payments, AmountsAreCheckedFirst) {
  struct Case {
    const char* name;
    std::int64_t amount;
    std::function<void(PaymentOptions&)> set;
    bool refused;
  };
  // The negative amount comes with a discount of 500, so the two add up to a positive 495 and the
  // refusal must come from the amount itself. The long receipt number comes with a valid amount
  // for the same reason.
  const std::vector<Case> cases = {
      {"nothing at all", 0, [](PaymentOptions&) {}, true},
      {"a discount alone", 0, [](PaymentOptions& o) { o.discountPaise = 500; }, false},
      {"a negative amount", -5, [](PaymentOptions& o) { o.discountPaise = 500; }, true},
      {"a long receipt number", 100,
       [](PaymentOptions& o) { o.receiptNumber = std::string(31, 'R'); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = rows("outbox");
    // Both outcomes are checked in one place: the line after the call runs only when nothing was
    // thrown, and the catch only on a refusal, which must also leave the outbox at its earlier
    // count. Another type of exception fails the test.
    try {
      make()->receivePayment(c.amount, std::nullopt, "cash", "p1", with(c.set));
      EXPECT_FALSE(c.refused);
    } catch (const RepositoryArgumentError&) {
      EXPECT_TRUE(c.refused);
      EXPECT_EQ(rows("outbox"), before);
    }
  }
  // TCS of 101 on a payment of 100 would leave -1 to allocate.
  EXPECT_THROW(make()->payOut(100, "cash", "p1", std::nullopt, std::nullopt,
                              with([](PaymentOptions& o) { o.tcsPaise = 101; })),
               RepositoryArgumentError);
  auto o = options();
  // This replaces the fixture's rights instead of adding to them, so "collection" is the only one
  // held, and it does not cover paying out.
  o.rights = {"collection"};
  EXPECT_THROW(make(o)->payOut(100, "cash", "p1", std::nullopt), NotAllowed);
  auto closed = options();
  // With no date given the receipt falls on the fixture's today, 2025-04-10, which is also the
  // closing date; the closing day itself therefore counts as closed.
  closed.booksClosedUntil = "2025-04-10";
  EXPECT_THROW(make(closed)->receivePayment(100, std::nullopt, "cash", "p1"), PeriodClosed);
}

TEST_F(Payments, APaymentKeepsToTheFirmOfItsFirstBill) {
  master("firm", "f1", {{"name", "Blue River"}, {"gstin", "07AAAAA0000A1Z5"}});
  const std::string own = billOn("2025-04-01");  // no firm: the default firm's
  const std::string other = billOn("2025-04-02", "sale", std::string("f1"));
  // Only 11800 of the 30000 is used. The remaining 18200 does not spill over to `own`, although
  // that bill is older and still open, and the payment takes its firm from the ticked bill.
  make()->receivePayment(30000, std::nullopt, "cash", "p1", with([&](PaymentOptions& o) {
                           o.bills = std::vector<std::string>{other};
                         }));
  EXPECT_EQ(lastAllocations(), (std::vector<std::pair<std::string, std::int64_t>>{{other, 11800}}));
  EXPECT_EQ(
      Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"))["firm_id"],
      "f1");
  EXPECT_THROW(make()->receivePayment(100, std::nullopt, "cash", "p1", with([&](PaymentOptions& o) {
                                        o.linked = {{{other, 50}, {own, 100}}};
                                      })),
               RepositoryArgumentError);  // `own` is the default firm's, not f1's
}

TEST_F(Payments, AFirstBillWithoutAFirmIsTheFirstFirmsWhicheverFirmBillsNow) {
  master("firm", "f1", {{"name", "Blue River"}, {"gstin", "07AAAAA0000A1Z5"}});
  const std::string own = billOn("2025-04-01");  // made before firms: the first firm's
  auto now = options();
  // The repository bills for f1 here, yet the linked bill decides: it has no firm, so the receipt
  // gets the id derived from the business instead of "f1".
  now.firmId = "f1";
  make(now)->receivePayment(5000, std::nullopt, "cash", "p1", with([&](PaymentOptions& o) {
                              o.linked = {{{own, 5000}}};
                            }));
  EXPECT_EQ(lastAllocations(), (std::vector<std::pair<std::string, std::int64_t>>{{own, 5000}}));
  EXPECT_EQ(
      Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"))["firm_id"],
      DeterministicId::firm(kBusinessId));
}

TEST_F(Payments, SharedReceiptNumbersOnlyWhenOneIsTyped) {
  int asked = 0;
  auto o = options();
  // Handing the prefix back unchanged makes the stored number show what the repository asked for.
  // Answering 7 where the user typed 1 shows that the shared number replaces the typed one.
  o.sharedNumbers = [&](const std::string&, const std::string& prefix,
                        std::optional<std::int64_t>) {
    ++asked;
    return SharedNumber{7, prefix, "s"};
  };
  // Without a typed number the callback is not asked and the receipt stays unnumbered, which is
  // why the query below looks for a receipt number that is not null.
  make(o)->receivePayment(100, std::nullopt, "cash", "p1");
  EXPECT_EQ(asked, 0);
  make(o)->receivePayment(100, std::nullopt, "cash", "p1",
                          with([](PaymentOptions& p) { p.receiptNumber = "RCPT-0001"; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(text("SELECT receipt_number FROM payments WHERE receipt_number IS NOT NULL"),
            "RCPT-0007");
}

TEST_F(Payments, CancelAndTheBinFollowTheStatus) {
  make()->receivePayment(100, std::nullopt, "cash", "p1");
  const std::string id = *text("SELECT id FROM payments");
  auto owner = options();
  owner.rights.push_back("owner");
  auto repo = make(owner);
  // One payment is taken through its states in order: active, deleted, active again, cancelled.
  // Restoring needs a deleted payment, while cancelling and deleting need an active one, so moving
  // a step changes which calls are refused.
  EXPECT_THROW(repo->restorePayment(id), RepositoryArgumentError);
  EXPECT_THROW(make()->deletePayment(id), NotAllowed);  // no owner right and no grid
  repo->deletePayment(id);
  EXPECT_EQ(text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"),
            R"({"base_version":1,"made_by_name":"Asha"})");
  EXPECT_THROW(repo->cancelPayment(id), RepositoryArgumentError);
  repo->restorePayment(id);
  repo->cancelPayment(id);
  EXPECT_EQ(text("SELECT status FROM payments"), "cancelled");
  EXPECT_THROW(repo->cancelPayment(id), RepositoryArgumentError);
  EXPECT_THROW(repo->deletePayment(id), RepositoryArgumentError);
}

// A walk-in bill is owed by no one, so the money taken on it stays while the bill stands:
// cancelling it or putting it in the bin would leave a due that no party owes.
TEST_F(Payments, TheMoneyOfAStandingWalkInBillStaysWithIt) {
  auto owner = options();
  owner.rights.push_back("owner");
  auto repo = make(owner);
  // Default options name no party, which makes this a walk-in bill. Saving it also stores the
  // money taken, as the only payment so far, so the query below needs no filter.
  const std::string bill = repo->createBill({saleLine("i1")}, BillOptions{});
  const std::string id = *text("SELECT id FROM payments");
  EXPECT_THROW(repo->cancelPayment(id), WalkInBillMoney);
  EXPECT_THROW(repo->deletePayment(id), WalkInBillMoney);
  EXPECT_EQ(text("SELECT status FROM payments"), "active");

  // The refund is stored as a second payment with direction "out", so the lookup goes by direction
  // from here on.
  repo->cancelBill(bill, "", MoneyBack::refund);
  const auto back = text("SELECT id FROM payments WHERE direction = 'out'");
  ASSERT_TRUE(back) << "the cancel pays the money back";
  repo->deletePayment(*back);  // the bill no longer stands
  EXPECT_EQ(text("SELECT status FROM payments WHERE id = ?", {*back}), "deleted");
}

}  // namespace
}  // namespace morvane::repo_test
