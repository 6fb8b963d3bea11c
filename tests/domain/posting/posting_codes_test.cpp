// Tests of the stored ledger codes and the balance check every journal passes when it is made.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "domain/posting/account_code.h"
#include "domain/posting/payment_codes.h"
#include "domain/posting/posting_drafts.h"
#include "domain/posting/source_type.h"
#include "domain/posting/stock_kind.h"
#include "domain/posting/unknown_code.h"

namespace morvane {
namespace {

// Lookup takes the stored text letter for letter: a change of case, an empty string or an unlisted
// text throws instead of falling back to a default. A renamed stored code would make rows already
// saved under the old text unreadable, so these literals are fixed.
TEST(PostingCodes, FromReadsOnlyTheExactStoredCode) {
  EXPECT_EQ(AccountCode::from("gst_out_cgst"), AccountCode::gstOutCgst);
  EXPECT_EQ(PaymentMode::from("upi"), PaymentMode::upi);
  // The stored text differs from the member name here: "out" reads as outward, which is why
  // "inward" is refused below.
  EXPECT_EQ(PaymentDirection::from("out"), PaymentDirection::outward);
  EXPECT_EQ(StaffPaymentKind::from("salary"), StaffPaymentKind::salary);
  EXPECT_EQ(MoneyMovementKind::from("correction"), MoneyMovementKind::correction);
  // Member names and other spellings are not codes.
  EXPECT_THROW(PaymentDirection::from("inward"), UnknownPostingCode);
  EXPECT_THROW(AccountCode::from("Cash"), UnknownPostingCode);
  EXPECT_THROW(AccountCode::from(""), UnknownPostingCode);
  EXPECT_THROW(PaymentMode::from("card"), UnknownPostingCode);
  // EXPECT_THROW cannot look at the message, so the exception is caught by hand. FAIL() is reached
  // only if from() returns, and the catch by base type also shows that an unknown code can be
  // handled as a MorvaneError.
  try {
    MoneyMovementKind::from("move");
    FAIL();
  } catch (const MorvaneError& e) {
    EXPECT_STREQ(e.what(), "No element");
  }
}

TEST(PostingCodes, ChartOfAccountsRoundTripsAndOnlySalesAndDiscountReceivedAreIncome) {
  const std::set<std::string> types{"asset", "liability", "income", "expense", "equity"};
  std::set<std::string> income;
  // ASSERT stops the test here on a wrong size, before front() and back() are read. A new account
  // needs this count changed, and the last check too if it is added at the end.
  ASSERT_EQ(AccountCode::all().size(), 22u);
  EXPECT_EQ(AccountCode::all().front(), AccountCode::cash);
  EXPECT_EQ(AccountCode::all().back(), AccountCode::tcsPaid);
  for (const AccountCode a : AccountCode::all()) {
    EXPECT_EQ(AccountCode::from(a.code()), a);
    EXPECT_TRUE(types.count(std::string(a.type()))) << a.code();
    // The codes typed as income are gathered during the walk and compared as a whole set, so an
    // account wrongly added to income fails as surely as one that is missing.
    if (a.type() == "income") income.insert(std::string(a.code()));
  }
  EXPECT_EQ(income, (std::set<std::string>{"sales", "discount_received"}));
  EXPECT_EQ(AccountCode(AccountCode::openingEquity).type(), "equity");
}

TEST(PostingCodes, SourceAndStockCodesAreTheStoredTexts) {
  EXPECT_EQ(SourceType(SourceType::invoice).code(), "invoice");
  EXPECT_EQ(SourceType(SourceType::staffPaymentCancel).code(), "staff_payment_cancel");
  EXPECT_EQ(SourceType(SourceType::opening).code(), "opening");
  EXPECT_EQ(StockKind(StockKind::challan).code(), "challan");
  EXPECT_EQ(StockKind(StockKind::transferInCancel).code(), "transfer_in_cancel");
  EXPECT_EQ(StockKind(StockKind::containerIn).code(), "container_in");
}

// A difference of one paisa, 500 debit against 499 credit, is enough to refuse the journal. An
// empty entry list is refused as well, although its two sums would both be 0.
TEST(JournalDraft, RefusesUnbalancedAndEmptyJournals) {
  const EntryDraft debit{"e1", AccountCode::cash, std::nullopt, 500, 0, std::nullopt};
  const EntryDraft credit{"e2", AccountCode::sales, std::nullopt, 0, 499, std::nullopt};
  try {
    JournalDraft("j", "2025-04-01", SourceType::invoice, "b", {debit, credit});
    FAIL();
  } catch (const JournalUnbalanced& e) {
    EXPECT_EQ(e.code(), "journal_unbalanced");
    EXPECT_STREQ(e.what(), "journal_unbalanced");
  }
  EXPECT_THROW(JournalDraft("j", "2025-04-01", SourceType::invoice, "b", {}), JournalUnbalanced);
  EntryDraft even = credit;
  even.creditPaise = 500;
  const JournalDraft ok("j", "2025-04-01", SourceType::invoice, "b", {debit, even});
  EXPECT_EQ(ok.entries().size(), 2u);
}

}  // namespace
}  // namespace morvane
