// The payment block's rules: adding and removing rows, the rest and the hint of a split,
// the note, and when a walk-in cash sale is asked who owes the rest.
#include "features/bill_page/payment_block_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Shape = PaymentBlockModel::Shape;
using Hint = PaymentBlockModel::Hint;

TEST(PaymentBlockModel, AddsUpiThenBankUpToFourRowsAndRemovingBringsTheButtonBack) {
  BillDraft bill(false, "sale", 1);
  // A new draft holds one cash row, so three of these five calls add upi, bank and bank. The last
  // two change nothing, because add itself stops at four rows.
  for (int i = 0; i < 5; ++i) PaymentBlockModel::add(bill);
  ASSERT_EQ(bill.payments.size(), 4u);
  EXPECT_EQ(bill.payments[0].mode, "cash");
  EXPECT_EQ(bill.payments[1].mode, "upi");
  EXPECT_EQ(bill.payments[2].mode, "bank");
  EXPECT_EQ(bill.payments[3].mode, "bank");
  EXPECT_FALSE(PaymentBlockModel::canAdd(bill));

  PaymentBlockModel::remove(bill, 0);
  EXPECT_TRUE(PaymentBlockModel::canAdd(bill));
  EXPECT_EQ(bill.payments.front().mode, "upi") << "the first row may go too";
  // Three rows are left here (upi, bank, bank), so two of these removals take effect and the third
  // is ignored.
  PaymentBlockModel::remove(bill, 0);
  PaymentBlockModel::remove(bill, 0);
  PaymentBlockModel::remove(bill, 0);
  EXPECT_EQ(bill.payments.size(), 1u) << "the last row stays";

  BillDraft noUpi(false, "sale", 1);
  // With the only row switched to bank there is no UPI row, which shows that the new row's mode
  // depends on the modes present and not on the row count.
  noUpi.payments.front().mode = "bank";
  PaymentBlockModel::add(noUpi);
  EXPECT_EQ(noUpi.payments.back().mode, "upi") << "only an existing UPI row makes the next bank";
}

TEST(PaymentBlockModel, ChangingTheModeForgetsTheAccount) {
  BillDraft bill(false, "sale", 1);
  // An account fits only the mode it was picked under. If it outlived a change of mode, a bank
  // payment could be booked to a cash drawer.
  bill.payments.front().accountId = "drawer-2";
  PaymentBlockModel::setMode(bill, 0, "bank");
  EXPECT_EQ(bill.payments.front().mode, "bank");
  EXPECT_EQ(bill.payments.front().accountId, std::nullopt);
  bill.payments.front().accountId = "hdfc";
  PaymentBlockModel::setMode(bill, 0, "");
  EXPECT_EQ(bill.payments.front().mode, "cash") << "no choice counts as cash";
  EXPECT_EQ(bill.payments.front().accountId, std::nullopt);
}

TEST(PaymentBlockModel, TheLastRowOfACashSaleTakesTheRest) {
  struct Case {
    const char* first;
    std::string rest;
    Hint hint;
  };
  // The bill is 120000 paise, which is 1200.00. A first row of 500 leaves 700.00 for the last row.
  // At 1200 nothing is left, at 1300 the rest would be negative, and an empty first box gives no
  // amount to subtract, so these three show a dash and the cash hint.
  const Case cases[] = {{"500", "\u20B9700.00", Hint::none},
                        {"1200", "\u2014", Hint::cash},
                        {"1300", "\u2014", Hint::cash},
                        {"", "\u2014", Hint::cash}};
  for (const auto& k : cases) {
    // The first constructor argument makes this a cash sale, the one kind of draft here whose last
    // row works out its own amount.
    BillDraft bill(true, "sale", 1);
    PaymentBlockModel::add(bill);
    PaymentBlockModel::setAmount(bill, 0, k.first);
    EXPECT_FALSE(PaymentBlockModel::showsRest(bill, 0));
    EXPECT_TRUE(PaymentBlockModel::showsRest(bill, 1));
    EXPECT_EQ(PaymentBlockModel::restText(bill, 120000), k.rest) << k.first;
    EXPECT_EQ(PaymentBlockModel::hint(bill, 120000), k.hint) << k.first;
  }
}

TEST(PaymentBlockModel, ACreditSplitMayNotPassTheBillAndOneRowNeedsNoHint) {
  BillDraft bill(false, "sale", 1);
  // A single row gets no hint even for a total of 0, as there is no split to be wrong.
  EXPECT_EQ(PaymentBlockModel::hint(bill, 0), Hint::none);
  PaymentBlockModel::add(bill);
  PaymentBlockModel::setAmount(bill, 0, "700");
  PaymentBlockModel::setAmount(bill, 1, "400");
  EXPECT_FALSE(PaymentBlockModel::showsRest(bill, 1)) << "only a cash sale has a rest";
  // The rows add up to 700 + 400 = 1100.00 against a bill of 1000.00, so the split is over by
  // 100.00.
  EXPECT_EQ(PaymentBlockModel::hint(bill, 100000), Hint::credit);
  PaymentBlockModel::setAmount(bill, 1, "300");
  // 700 + 300 meets the bill exactly, and the limit includes that case.
  EXPECT_EQ(PaymentBlockModel::hint(bill, 100000), Hint::none);
}

TEST(PaymentBlockModel, ShowsRowsOnlyForANewBillThatCarriesMoney) {
  // These four kinds take no payment, so just the note is left of the block.
  for (const char* kind : {"delivery_challan", "quotation", "sale_order", "purchase_order"})
    EXPECT_EQ(PaymentBlockModel::shape(BillDraft(false, kind, 1)), Shape::noteOnly) << kind;
  EXPECT_EQ(PaymentBlockModel::shape(BillDraft(false, "purchase", 1)), Shape::rows);
  BillDraft edit(false, "sale", 1);
  // Even a default Invoice marks the draft as an edit. What counts is that the optional is filled,
  // not what the invoice holds.
  edit.editing = Invoice{};
  EXPECT_EQ(PaymentBlockModel::shape(edit), Shape::editNote);
  EXPECT_EQ(PaymentBlockModel::hint(edit, 0), Hint::none);
}

TEST(PaymentBlockModel, ANoteIsTrimmedAndSpacesClearIt) {
  BillDraft bill(false, "sale", 1);
  // Spaces and line breaks go from both ends, while the space inside the text stays.
  PaymentBlockModel::setNote(bill, "  back gate \n");
  EXPECT_EQ(bill.notes, "back gate");
  PaymentBlockModel::setNote(bill, "   \n ");
  // A note of nothing but white space is stored as no note, not as an empty string.
  EXPECT_EQ(bill.notes, std::nullopt);
}

TEST(PaymentBlockModel, AsksWhoOwesForAShortWalkInAndANamedCustomerWithNothingReceived) {
  BillDraft blank(true, "sale", 1);
  // The second argument is the amount received in paise: 0 means nothing came in, and no value
  // means the bill was paid in full.
  auto ask = PaymentBlockModel::whoOwes(blank, 0);
  EXPECT_TRUE(ask.ask);
  EXPECT_TRUE(ask.offerPaidInFull);

  BillDraft part(true, "sale", 1);
  part.receivedText = "50";
  ask = PaymentBlockModel::whoOwes(part, 5000);
  EXPECT_TRUE(ask.ask);
  EXPECT_FALSE(ask.offerPaidInFull) << "with a part typed only the name is offered";

  // The part payment of 50.00 stays on this copy. Once a name or a party id says who owes the
  // rest, there is nothing to ask.
  BillDraft named = part;
  named.partyName = "Meena";
  EXPECT_FALSE(PaymentBlockModel::whoOwes(named, 5000).ask);
  BillDraft party = part;
  party.partyId = "p1";
  EXPECT_FALSE(PaymentBlockModel::whoOwes(party, 5000).ask);
  EXPECT_FALSE(PaymentBlockModel::whoOwes(blank, std::nullopt).ask) << "paid in full";

  // Nothing typed as received on a named customer's cash bill is asked about too.
  BillDraft customer = blank;
  customer.partyId = "p1";
  ask = PaymentBlockModel::whoOwes(customer, 0);
  EXPECT_TRUE(ask.ask);
  // The named flag separates the two questions: for a walk-in the debtor must still be found, here
  // she is known and only paying or keeping it pending is open.
  EXPECT_TRUE(ask.named);
  EXPECT_TRUE(ask.offerPaidInFull);
  // A typed name without a party id counts as named too.
  customer.partyId.reset();
  customer.partyName = "Meena";
  EXPECT_TRUE(PaymentBlockModel::whoOwes(customer, 0).named);
  customer.pendingKept = true;
  EXPECT_FALSE(PaymentBlockModel::whoOwes(customer, 0).ask) << "answered once for the bill";
  customer.pendingKept = false;
  // An edit has no received box: what it leaves owed on the named customer is asked about,
  // to be paid now or kept pending on her.
  customer.editing = Invoice{};
  // On a new bill a part payment by a named customer asks nothing. The same text on an edit does
  // not hold the question back, and payment in full is still offered.
  customer.receivedText = "100";
  ask = PaymentBlockModel::whoOwes(customer, 10000);
  EXPECT_TRUE(ask.ask && ask.named && ask.offerPaidInFull);
  customer.pendingKept = true;
  EXPECT_FALSE(PaymentBlockModel::whoOwes(customer, 10000).ask);
  // The blank draft was copied and never changed, so it is still a walk-in without a name.
  EXPECT_FALSE(PaymentBlockModel::whoOwes(blank, 0).named);
}

TEST(PaymentBlockModel, AnEditedPartyBillPaidBeyondItsNewAmountAsksAboutTheRest) {
  BillDraft bill(false, "sale", 1);
  bill.partyId = "p1";
  bill.editingPaidPaise = 10000;
  // The paid amount is already above 4000 here, so it is the empty editing field alone that gives
  // no value.
  EXPECT_EQ(PaymentBlockModel::paidBeyond(bill, 4000), std::nullopt) << "not an edit";
  bill.editing = Invoice{};
  // 10000 paid less the new amount of 4000 leaves 6000 paise to ask about.
  EXPECT_EQ(PaymentBlockModel::paidBeyond(bill, 4000), std::optional<std::int64_t>(6000));
  // Paid exactly equal to the new amount gives no value instead of 0, so a caller can take any
  // value as a reason to ask.
  EXPECT_EQ(PaymentBlockModel::paidBeyond(bill, 10000), std::nullopt);
  bill.partyId.reset();
  EXPECT_EQ(PaymentBlockModel::paidBeyond(bill, 4000), std::nullopt) << "a walk-in is paid back";
  // Party, edit and paid amount are all set as in the asking case, so the kind of document alone
  // decides.
  BillDraft quote(false, "quotation", 1);
  quote.partyId = "p1";
  quote.editing = Invoice{};
  quote.editingPaidPaise = 10000;
  EXPECT_EQ(PaymentBlockModel::paidBeyond(quote, 0), std::nullopt);
}

TEST(PaymentBlockModel, PaidInFullWritesRupeesAndTwoPaiseDigits) {
  // The paise part is padded to two digits (5 becomes 0.05), and a negative amount carries a
  // single minus sign before the rupees.
  const std::pair<std::int64_t, const char*> cases[] = {
      {12345, "123.45"}, {5000, "50.00"}, {5, "0.05"}, {0, "0.00"}, {-250, "-2.50"}};
  for (const auto& [paise, text] : cases) {
    BillDraft bill(true, "sale", 1);
    // The text goes into the received box of the draft, the same field that a typed amount fills.
    PaymentBlockModel::payInFull(bill, paise);
    EXPECT_EQ(bill.receivedText, text) << paise;
  }
}

}  // namespace
}  // namespace morvane
