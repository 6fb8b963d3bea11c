// The money of a paid bill that is cancelled or edited: paid back from the account it came
// into, or left with a named party as its advance; a walk-in bill always paid in full.
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

class MoneyBackTest : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
    auto o = options();
    o.rights.push_back("owner");
    owner = make(o);
  }
  Invoice saved(const std::string& id) {
    return db->select(db->invoices(), "WHERE id = ?", {id}).at(0);
  }
  // A walk-in sale of `qty` soap (59.00 each with GST), paid by UPI.
  std::string walkIn(std::int64_t qtyMilli) {
    return owner->createBill({saleLine("i1", qtyMilli)},
                             bill([](BillOptions& o) { o.receivedMode = "upi"; }));
  }
  std::string edit(const std::string& id, std::int64_t qtyMilli,
                   MoneyBack back = MoneyBack::advance) {
    const Invoice was = saved(id);
    return owner->createBill({saleLine("i1", qtyMilli)}, bill([&](BillOptions& o) {
                               o.editing = was;
                               o.partyId = was.partyId;
                               o.moneyBack = back;
                             }));
  }
  std::int64_t paid(const std::string& billId) {
    return count(
        "SELECT coalesce(sum(a.amount_paise), 0) FROM payment_allocations a JOIN payments p ON "
        "p.id = a.payment_id AND p.status = 'active' WHERE a.invoice_id = ?",
        {billId});
  }
  std::int64_t receivable(const std::optional<std::string>& partyId) {
    return count(
        "SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries WHERE "
        "account = 'receivables' AND party_id IS ?",
        {partyId ? SqlValue{*partyId} : SqlValue{}});
  }
  std::unique_ptr<BillingRepository> owner;
};

TEST_F(MoneyBackTest, AWalkInBillStaysPaidInFullThroughEditsAndIsPaidBackWhenCancelled) {
  const std::string id = walkIn(2000);  // 118.00
  EXPECT_EQ(balance("bank"), 11800);

  edit(id, 4000);  // grows to 236.00: the rest is taken as paid, the way it was paid
  EXPECT_EQ(paid(id), 23600);
  EXPECT_EQ(balance("bank"), 23600);
  EXPECT_EQ(receivable(std::nullopt), 0);

  edit(id, 1000);  // down to 59.00: the rest goes back out of the bank
  EXPECT_EQ(paid(id), 5900);
  EXPECT_EQ(balance("bank"), 5900);
  EXPECT_EQ(receivable(std::nullopt), 0);
  EXPECT_EQ(count("SELECT count(*) FROM payments WHERE direction = 'out' AND mode = 'upi' AND "
                  "party_id IS NULL AND with_bill = 1"),
            1);

  edit(id, 3000);  // and up again, from what the bill holds after the money paid back
  EXPECT_EQ(paid(id), 17700);
  EXPECT_EQ(balance("bank"), 17700);

  owner->cancelBill(id, "wrong customer", MoneyBack::advance);  // a walk-in is paid back
  EXPECT_EQ(paid(id), 0);
  EXPECT_EQ(balance("bank"), 0);
  EXPECT_EQ(receivable(std::nullopt), 0);
}

TEST_F(MoneyBackTest, APartysMoneyIsPaidBackOrKeptAsItsAdvanceAsAsked) {
  struct Case {
    const char* name;
    MoneyBack back;
    std::int64_t cashAfterEdit, partyAfterEdit, cashAfterCancel, partyAfterCancel;
  };
  // A bill of 236.00 paid 200.00 in cash, edited down to 118.00, then cancelled.
  const Case cases[] = {
      {"refunded", MoneyBack::refund, 11800, 0, 0, 0},
      {"kept as an advance", MoneyBack::advance, 20000, -8200, 20000, -20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = std::string("party-") + (c.back == MoneyBack::refund ? "r" : "a");
    party(p);
    const std::int64_t cashBefore = balance("cash");
    const std::string id = owner->createBill({saleLine("i1", 4000)}, bill([&](BillOptions& o) {
                                               o.partyId = p;
                                               o.receivedNowPaise = 20000;
                                             }));
    edit(id, 2000, c.back);
    EXPECT_EQ(balance("cash") - cashBefore, c.cashAfterEdit);
    EXPECT_EQ(receivable(p), c.partyAfterEdit);

    owner->cancelBill(id, "", c.back);
    EXPECT_EQ(balance("cash") - cashBefore, c.cashAfterCancel);
    EXPECT_EQ(receivable(p), c.partyAfterCancel);
  }
}

TEST_F(MoneyBackTest, AnUnpaidOrPartPaidPartyBillRecordsNoMoneyOnEditOrCancel) {
  const std::string id = owner->createBill({saleLine("i1", 4000)}, bill([](BillOptions& o) {
                                             o.partyId = "p1";
                                             o.receivedNowPaise = 5000;
                                           }));
  const std::int64_t payments = rows("payments");
  edit(id, 6000, MoneyBack::refund);  // grows: the party owes the rest
  edit(id, 2000, MoneyBack::refund);  // 118.00 is still above the 50.00 paid
  EXPECT_EQ(rows("payments"), payments);
  EXPECT_EQ(receivable(std::string("p1")), 11800 - 5000);
}

}  // namespace
}  // namespace morvane::repo_test
