// Payments: the journal of a create, allocations, cancel once, and the recycle bin by
// version.
#include "data/store/payment_ops.h"

#include "data/store/store_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

class PaymentOps : public StoreTest {
 protected:
  // The allocation is 1050, the 1000 received plus the 50 discount, because the discount settles
  // part of the bill too. Tests that expect other balances have to keep this sum.
  Payload moneyIn() {
    return {{"party_id", "p1"},
            {"direction", "in"},
            {"mode", "cash"},
            {"amount_paise", 1000},
            {"discount_paise", 50},
            {"paid_on", "2025-04-10"},
            {"firm_id", "firm-1"},
            {"made_by_name", "Asha"},
            {"allocations", {{{"id", "a1"}, {"invoice_id", "b1"}, {"amount_paise", 1050}}}}};
  }
};

// The journal has three entries: cash is debited 1000, discount_given 50, and receivables are
// credited 1050. Applying the create again adds neither entries nor a second allocation.
TEST_F(PaymentOps, MoneyInWithDiscountCreditsReceivablesOnce) {
  const SyncOp create = op("payment", "pay1", "create", moneyIn());
  apply(create);
  apply(create);
  EXPECT_EQ(balance("cash"), 1000);
  EXPECT_EQ(balance("discount_given"), 50);
  EXPECT_EQ(balance("receivables"), -1050);
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries WHERE firm_id = 'firm-1'"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM payment_allocations"), 1);
  // The joined text reads as status "active", version 1, two zeros for the taxes the payload
  // leaves out, and the name. In SQLite a null operand would make the whole text null, so this
  // also shows that the taxes are stored as 0.
  EXPECT_EQ(text("SELECT status || version || tds_paise || tcs_paise || created_by_name "
                 "FROM payments"),
            "active100Asha");
}

// For money out the bank is credited 2000. The 20 of tcs goes to its own account, so receivables
// are debited only the other 1980. A null list of allocations is accepted as none.
TEST_F(PaymentOps, MoneyOutByUpiWithTcs) {
  apply(op("payment", "pay2", "create",
           {{"party_id", "s1"},
            {"direction", "out"},
            {"mode", "upi"},
            {"amount_paise", 2000},
            {"tcs_paise", 20},
            {"paid_on", "2025-04-10"},
            {"allocations", nullptr}}));
  EXPECT_EQ(balance("bank"), -2000);
  EXPECT_EQ(balance("tcs_paid"), 20);
  EXPECT_EQ(balance("receivables"), 1980);
  // An unknown direction must throw and leave no payment row behind.
  EXPECT_THROW(apply(op("payment", "bad", "create",
                        {{"direction", "sideways"},
                         {"mode", "cash"},
                         {"amount_paise", 1},
                         {"paid_on", "2025-04-10"}})),
               MorvaneError);
  EXPECT_EQ(count("SELECT count(*) FROM payments WHERE id = 'bad'"), 0);
}

// A second create of a stored payment, with other content, changes nothing: the row and
// its journal stay as the first one made them, and the books still balance.
TEST_F(PaymentOps, ACreateOfAStoredPaymentChangesNothing) {
  apply(op("payment", "pay1", "create", moneyIn()));
  const auto stored = everyTable();
  apply(op("payment", "pay1", "create",
           {{"party_id", "p1"},
            {"direction", "out"},
            {"mode", "upi"},
            {"amount_paise", 2000},
            {"tcs_paise", 20},
            {"paid_on", "2025-04-10"},
            {"allocations", nullptr}}));
  EXPECT_TRUE(unchanged(stored));
  // Counts the journals whose debits and credits differ. Entries of the second create added to the
  // first journal would show up here.
  EXPECT_EQ(count("SELECT count(*) FROM (SELECT journal_id FROM ledger_entries GROUP BY "
                  "journal_id HAVING sum(debit_paise) != sum(credit_paise))"),
            0);
}

TEST_F(PaymentOps, CancelledTwiceHasOneReversalAndTheLaterTime) {
  apply(op("payment", "pay1", "create", moneyIn()));
  apply(op("payment", "pay1", "cancel", {{"cancelled_at", "2025-04-20T20:00:00Z"}}));
  apply(op("payment", "pay1", "cancel", {{"cancelled_at", "2025-04-25T10:00:00Z"}}));
  EXPECT_EQ(count("SELECT count(DISTINCT journal_id) FROM ledger_entries WHERE source_type = "
                  "'payment_cancel'"),
            1);
  // The entry date stays that of the first cancel. It is the 21st although the time given is 20:00
  // UTC on the 20th, as the day is counted in a zone ahead of UTC.
  EXPECT_EQ(text("SELECT DISTINCT entry_date FROM ledger_entries WHERE source_type = "
                 "'payment_cancel'"),
            "2025-04-21");
  // This is 2025-04-25T10:00:00Z in Unix seconds: the second cancel moves the time forward without
  // touching the journal.
  EXPECT_EQ(count("SELECT cancelled_at FROM payments"), 1745575200);
  // An earlier time than the one kept leaves it.
  apply(op("payment", "pay1", "cancel", {{"cancelled_at", "2025-04-22T10:00:00Z"}}));
  EXPECT_EQ(count("SELECT cancelled_at FROM payments"), 1745575200);
  for (const char* account : {"cash", "discount_given", "receivables"}) {
    EXPECT_EQ(balance(account), 0) << account;
  }
  // Cancelling reverses the money but leaves the allocation row in place.
  EXPECT_EQ(count("SELECT count(*) FROM payment_allocations"), 1);
  // A cancelled payment ignores the recycle bin.
  const auto cancelled = everyTable();
  apply(op("payment", "pay1", "delete", {{"base_version", 1}}));
  EXPECT_TRUE(unchanged(cancelled));
}

// An operation counts only if its base_version equals the stored version, and each one that counts
// raises it: the delete on 1 makes 2, the restore on 2 makes 3.
TEST_F(PaymentOps, TheRecycleBinGoesByVersion) {
  apply(op("payment", "pay1", "create", moneyIn()));
  apply(op("payment", "pay1", "delete", {{"base_version", 1}}));
  EXPECT_EQ(balance("receivables"), 0);
  // Binning keeps the three entries of the create and adds three that mirror them.
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries"), 6);
  const auto binned = everyTable();
  // The payment is now at version 2, so both the repeated delete and the restore based on 1 are
  // stale and ignored.
  apply(op("payment", "pay1", "delete", {{"base_version", 1}}));
  apply(op("payment", "pay1", "restore", {{"base_version", 1}}));
  // Binning already reversed it; a cancel that meets it in the bin changes nothing.
  apply(op("payment", "pay1", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  apply(op("payment", "nowhere", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
  EXPECT_TRUE(unchanged(binned));
  apply(op("payment", "pay1", "restore", {{"base_version", 2}}));
  EXPECT_EQ(text("SELECT status || version FROM payments"), "active3");
  EXPECT_EQ(balance("receivables"), -1050);
  // The restore posts three entries again, which makes nine. The filter shows that the mirrors and
  // the new entries carry the payment's firm too.
  EXPECT_EQ(count("SELECT count(*) FROM ledger_entries WHERE firm_id = 'firm-1'"), 9);
}

}  // namespace
}  // namespace morvane::store_test
