// Tests of the posting rules: the entries each document makes, their signs and ids, the stock
// they move, the side postings and the commission arithmetic.
#include "domain/posting/posting_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "core/errors/morvane_error.h"
#include "core/money/int_math.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// account code (with ":" and money account when set) -> (debit, credit)
using Book = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;

// Flattens a journal into a map so that tests compare amounts without depending on entry order or
// ids. A posting without a journal gives an empty book. Two entries with the same key would
// overwrite each other and leave the later one, so tests that care about the number of entries
// check entries().size() as well.
Book bookOf(const Posting& p) {
  Book out;
  if (!p.journal) return out;
  for (const EntryDraft& e : p.journal->entries()) {
    std::string key(e.account.code());
    // The money account becomes part of the key, so a bank entry for ACC1 is found under
    // "bank:ACC1" and one without an account under plain "bank".
    if (e.moneyAccountId) key += ":" + *e.moneyAccountId;
    out[key] = {e.debitPaise, e.creditPaise};
  }
  return out;
}

// The shared bill, balanced at 100000 + 9000 + 9000 = 118000. Of its three lines just L1 can move
// stock: L2 has the flag off and L3 has no item. The ids are in capitals on purpose for the
// checks, which expect source ids in lower case.
InvoiceDoc sale() {
  InvoiceDoc d;
  d.id = "B1";
  d.partyId = "P1";
  d.invoiceDate = "2025-04-10";
  d.subtotalPaise = 100000;
  d.cgstPaise = 9000;
  d.sgstPaise = 9000;
  d.totalPaise = 118000;
  d.godownId = "G1";
  d.firmId = "F1";
  d.lines = {
      {"L1", "I1", true, 2000, "BT", std::vector<std::string>{"S1", "S2"}},
      {"L2", "I2", false, 1000, std::nullopt, std::nullopt},         // does not move stock
      {"L3", std::nullopt, true, 1000, std::nullopt, std::nullopt},  // free-text line
  };
  return d;
}

TEST(PostingRules, SaleDebitsThePartyAndCreditsSalesAndOutputGst) {
  const Posting p = PostingRules::invoiceFinalized(sale());
  ASSERT_TRUE(p.journal);
  const JournalDraft& j = *p.journal;
  // The literal pins the id derivation itself. Building the expected value with DeterministicId
  // would let a change in the naming scheme pass unnoticed, and the same bill would then get a
  // different journal id.
  EXPECT_EQ(j.id(), "fd2079cd-3def-5416-b29b-39263cd7a606");  // journal:invoice:b1
  EXPECT_EQ(j.sourceType(), SourceType::invoice);
  EXPECT_EQ(j.sourceId(), "b1");
  EXPECT_EQ(j.date(), "2025-04-10");
  ASSERT_EQ(j.entries().size(), 4u);  // zero IGST and round-off make no entries
  EXPECT_EQ(bookOf(p), (Book{{"receivables", {118000, 0}},
                             {"sales", {0, 100000}},
                             {"gst_out_cgst", {0, 9000}},
                             {"gst_out_sgst", {0, 9000}}}));
  // The party entry comes first, and later tests read entries()[0] on that assumption.
  const EntryDraft& first = j.entries()[0];
  EXPECT_EQ(first.account, AccountCode::receivables);
  EXPECT_EQ(first.partyId, "P1");
  // Python's uuid5 of "entry:fd2079cd-…:receivables".
  EXPECT_EQ(first.id, "c9b4278c-9125-55e7-83d5-a359a8c2f884");
  // The party belongs to the receivables entry; the sales entry next to it carries none.
  EXPECT_EQ(j.entries()[1].partyId, std::nullopt);

  ASSERT_EQ(p.movements.size(), 1u);
  const StockMovementDraft& m = p.movements[0];
  EXPECT_EQ(m.id, "aef37475-a02d-5e65-9495-d7f298e778e7");  // stock:invoice:l1
  EXPECT_EQ(m.itemId, "I1");
  // Stock leaving is negative: the 2000 on the line is posted as -2000.
  EXPECT_EQ(m.qtyMilli, -2000);
  EXPECT_EQ(m.kind, StockKind::invoice);
  // A movement's source is the bill line in lower case, not the bill, so several lines of one bill
  // get separate movement ids.
  EXPECT_EQ(m.sourceId, "l1");
  EXPECT_EQ(m.date, "2025-04-10");
  EXPECT_EQ(m.batchId, "BT");
  EXPECT_EQ(m.serials, (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(m.godownId, "G1");
  EXPECT_EQ(m.firmId, "F1");
}

// The cancellation is built from the same document as the sale and adds a reverse posting dated on
// the cancel day. The bill's own date appears in neither the journal nor the movement.
TEST(PostingRules, CancelMirrorsTheSaleOnTheCancelDay) {
  const Posting done = PostingRules::invoiceFinalized(sale());
  const Posting undo = PostingRules::invoiceCancelled(sale(), "2025-05-02");
  ASSERT_TRUE(undo.journal);
  EXPECT_EQ(undo.journal->sourceType(), SourceType::invoiceCancel);
  EXPECT_EQ(undo.journal->id(), DeterministicId::journal(SourceType::invoiceCancel, "B1"));
  EXPECT_EQ(undo.journal->sourceId(), "b1");
  EXPECT_EQ(undo.journal->date(), "2025-05-02");
  Book swapped;
  // Debit and credit are exchanged per account, so receivables (118000, 0) is expected back as (0,
  // 118000). Comparing whole books also catches an entry that is missing from the reversal.
  for (const auto& [account, dc] : bookOf(done)) swapped[account] = {dc.second, dc.first};
  EXPECT_EQ(bookOf(undo), swapped);
  ASSERT_EQ(undo.movements.size(), 1u);
  EXPECT_EQ(undo.movements[0].kind, StockKind::invoiceCancel);
  EXPECT_EQ(undo.movements[0].qtyMilli, 2000);
  EXPECT_EQ(undo.movements[0].date, "2025-05-02");
  // The kind is part of the name an id is made from, so the reversal of line L1 does not collide
  // with the movement it reverses.
  EXPECT_NE(undo.movements[0].id, done.movements[0].id);
}

TEST(PostingRules, PurchaseSideRulesAndTaxInCost) {
  InvoiceDoc d = sale();
  // The total falls with the round-off: 118000 - 50 = 117950. On a purchase the debits are 100000
  // + 9000 + 9000 = 118000, and the credits are 117950 for the party plus 50 of round-off, so the
  // journal still balances.
  d.roundOffPaise = -50;
  d.totalPaise = 117950;
  EXPECT_EQ(bookOf(PostingRules::purchaseFinalized(d)), (Book{{"receivables", {0, 117950}},
                                                              {"purchases", {100000, 0}},
                                                              {"gst_in_cgst", {9000, 0}},
                                                              {"gst_in_sgst", {9000, 0}},
                                                              {"round_off", {0, 50}}}));
  // With tax in cost the GST is folded into purchases, 100000 + 18000 = 118000, and the input GST
  // entries disappear. The party amount and the round-off stay as they were.
  d.taxInCost = true;
  const Posting p = PostingRules::purchaseFinalized(d);
  EXPECT_EQ(
      bookOf(p),
      (Book{{"receivables", {0, 117950}}, {"purchases", {118000, 0}}, {"round_off", {0, 50}}}));
  EXPECT_EQ(p.movements.at(0).qtyMilli, 2000);
  EXPECT_EQ(p.movements.at(0).kind, StockKind::purchase);

  // A debit note sends the purchase back: the party is debited with the same 117950 and the 2000
  // that came in goes out again.
  const Posting back = PostingRules::debitNote(d);
  EXPECT_EQ(back.journal->sourceType(), SourceType::debitNote);
  EXPECT_EQ(bookOf(back).at("receivables"), (std::pair<std::int64_t, std::int64_t>{117950, 0}));
  EXPECT_EQ(back.movements.at(0).qtyMilli, -2000);
}

// Runs one bill through each listed kind, both saved and cancelled. An unrecognised kind is posted
// as a sale, a delivery challan moves stock without a journal, and quotations, orders and
// proformas post nothing at all. A new kind with its own rule needs a row here, as it would
// otherwise be treated as a sale.
TEST(PostingRules, KindTableChoosesTheRuleOfEveryDocumentKind) {
  const InvoiceDoc d = sale();
  struct Case {
    const char* kind;
    std::optional<SourceType> saved;
    std::optional<SourceType> cancelled;
    std::int64_t savedQty;  // of the stock line; 0 for no movement
    std::optional<StockKind> savedKind;
  };
  const Case cases[] = {
      {"sale", SourceType::invoice, SourceType::invoiceCancel, -2000, StockKind::invoice},
      {"something_new", SourceType::invoice, SourceType::invoiceCancel, -2000, StockKind::invoice},
      {"purchase", SourceType::purchase, SourceType::purchaseCancel, 2000, StockKind::purchase},
      {"credit_note", SourceType::creditNote, SourceType::creditNoteCancel, 2000,
       StockKind::creditNote},
      {"debit_note", SourceType::debitNote, SourceType::debitNoteCancel, -2000,
       StockKind::debitNote},
      {"delivery_challan", std::nullopt, std::nullopt, -2000, StockKind::challan},
      {"quotation", std::nullopt, std::nullopt, 0, std::nullopt},
      {"sale_order", std::nullopt, std::nullopt, 0, std::nullopt},
      {"purchase_order", std::nullopt, std::nullopt, 0, std::nullopt},
      {"proforma", std::nullopt, std::nullopt, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // Adds the kind to failure messages, since the assertions below share the same lines for all
    // rows.
    SCOPED_TRACE(c.kind);
    const Posting saved = PostingRules::forKind(c.kind, d);
    const Posting undone = PostingRules::cancelForKind(c.kind, d, "2025-06-01");
    EXPECT_EQ(saved.journal.has_value(), c.saved.has_value());
    if (saved.journal) {
      EXPECT_EQ(saved.journal->sourceType(), *c.saved);
    }
    EXPECT_EQ(undone.journal.has_value(), c.cancelled.has_value());
    if (undone.journal) {
      EXPECT_EQ(undone.journal->sourceType(), *c.cancelled);
    }
    // A row without a stock kind must give entirely empty postings both ways. The loop moves on
    // here because there is no first movement to read below.
    if (!c.savedKind) {
      EXPECT_TRUE(saved.empty());
      EXPECT_TRUE(undone.empty());
      continue;
    }
    ASSERT_EQ(saved.movements.size(), 1u);
    EXPECT_EQ(saved.movements[0].kind, *c.savedKind);
    EXPECT_EQ(saved.movements[0].qtyMilli, c.savedQty);
    ASSERT_EQ(undone.movements.size(), 1u);
    // Cancelling negates whatever was saved: -2000 for a sale becomes 2000, and 2000 for a
    // purchase becomes -2000.
    EXPECT_EQ(undone.movements[0].qtyMilli, -c.savedQty);
  }
}

TEST(PostingRules, SaleWithoutStockLinesOrPartyPostsAJournalOnly) {
  InvoiceDoc d = sale();
  // A bill without a party is still posted to receivables; the entry just has no party id.
  d.partyId = std::nullopt;
  for (InvoiceLineDoc& l : d.lines) l.movesStock = false;
  const Posting p = PostingRules::invoiceFinalized(d);
  ASSERT_TRUE(p.journal);
  EXPECT_EQ(p.journal->entries()[0].partyId, std::nullopt);
  EXPECT_TRUE(p.movements.empty());
}

// The parts add up to 118000 but the total says 117999. The rules do not absorb the missing paisa
// into round-off; the journal's balance check throws instead, for a cancellation as much as for a
// first posting.
TEST(PostingRules, BillWhoseTotalsDoNotAddUpIsRefused) {
  InvoiceDoc d = sale();
  d.totalPaise = 117999;
  EXPECT_THROW(PostingRules::invoiceFinalized(d), JournalUnbalanced);
  EXPECT_THROW(PostingRules::purchaseCancelled(d, "2025-05-01"), JournalUnbalanced);
}

TEST(PostingRules, PaymentsSettleDiscountTdsAndTcsAgainstTheParty) {
  // The fields are filled by position, so order matters. After the date come the discount, the
  // money account, the TDS and the TCS, here 1000, none, 2000 and 0.
  PaymentDoc in{"PAY1",
                "P1",
                PaymentDirection::inward,
                PaymentMode::cash,
                100000,
                "2025-04-11",
                1000,
                std::nullopt,
                2000,
                0};
  // The party is credited with everything that settles its dues, not just the cash: 100000 + 1000
  // discount + 2000 TDS = 103000.
  const Posting p = PostingRules::payment(in);
  EXPECT_EQ(bookOf(p), (Book{{"cash", {100000, 0}},
                             {"discount_given", {1000, 0}},
                             {"tds_receivable", {2000, 0}},
                             {"receivables", {0, 103000}}}));
  EXPECT_EQ(p.journal->sourceId(), "pay1");
  EXPECT_EQ(p.journal->date(), "2025-04-11");

  PaymentDoc out{"PAY2",
                 "P2",
                 PaymentDirection::outward,
                 PaymentMode::upi,
                 50000,
                 "2025-04-12",
                 500,
                 std::string("ACC1"),
                 0,
                 300};
  // For money paid out the discount adds to what is settled and the TCS takes away from it: 50000
  // + 500 - 300 = 50200 debited to the party. UPI is posted to the bank account, here ACC1.
  EXPECT_EQ(bookOf(PostingRules::payment(out)), (Book{{"bank:ACC1", {0, 50000}},
                                                      {"discount_received", {0, 500}},
                                                      {"tcs_paid", {300, 0}},
                                                      {"receivables", {50200, 0}}}));
  const Posting undo = PostingRules::paymentCancelled(out, "2025-04-20");
  EXPECT_EQ(undo.journal->sourceType(), SourceType::paymentCancel);
  EXPECT_EQ(bookOf(undo).at("receivables"), (std::pair<std::int64_t, std::int64_t>{0, 50200}));
}

TEST(PostingRules, ExpensesStaffPaymentsAndMoneyMovements) {
  const ExpenseDoc e{"E1", PaymentMode::bank, 2500, "2025-04-01", std::string("ACC")};
  EXPECT_EQ(bookOf(PostingRules::expense(e)),
            (Book{{"expenses", {2500, 0}}, {"bank:ACC", {0, 2500}}}));
  EXPECT_EQ(PostingRules::expenseCancelled(e, "2025-04-02").journal->sourceType(),
            SourceType::expenseCancel);

  const StaffPaymentDoc advance{
      "A1", StaffPaymentKind::advance, PaymentMode::cash, 5000, 0, "2025-04-01", std::nullopt};
  // An advance is debited to its own account rather than to salary, so it can be recovered from a
  // later salary.
  EXPECT_EQ(bookOf(PostingRules::staffPayment(advance)),
            (Book{{"staff_advance", {5000, 0}}, {"cash", {0, 5000}}}));
  StaffPaymentDoc salary{
      "S1", StaffPaymentKind::salary, PaymentMode::upi, 20000, 5000, "2025-04-30", std::nullopt};
  // The salary cost is what was paid plus what was held back: 20000 + 5000 = 25000. The 5000 is
  // credited to staff_advance, which reduces the advance outstanding.
  EXPECT_EQ(bookOf(PostingRules::staffPayment(salary)),
            (Book{{"salary", {25000, 0}}, {"bank", {0, 20000}}, {"staff_advance", {0, 5000}}}));
  // With nothing deducted there is no staff_advance entry, leaving salary and bank.
  salary.advanceDeductedPaise = 0;
  EXPECT_EQ(PostingRules::staffPayment(salary).journal->entries().size(), 2u);

  const MoneyMovementDoc transfer{"M1",
                                  MoneyMovementKind::transfer,
                                  AccountCode::cash,
                                  std::nullopt,
                                  AccountCode::bank,
                                  std::string("B"),
                                  7000,
                                  "2025-04-03"};
  EXPECT_EQ(bookOf(PostingRules::moneyMovement(transfer)),
            (Book{{"cash", {0, 7000}}, {"bank:B", {7000, 0}}}));
  // A correction has no account on the other side, so balance_correction takes that place. A
  // negative amount swaps the sides instead of writing a negative figure: -50000 becomes a credit
  // of 50000 to the bank and a debit of 50000 to balance_correction.
  const MoneyMovementDoc correction{"M2",
                                    MoneyMovementKind::correction,
                                    std::nullopt,
                                    std::nullopt,
                                    AccountCode::bank,
                                    std::string("B"),
                                    -50000,
                                    "2025-04-03"};
  EXPECT_EQ(bookOf(PostingRules::moneyMovement(correction)),
            (Book{{"bank:B", {0, 50000}}, {"balance_correction", {50000, 0}}}));
  EXPECT_EQ(bookOf(PostingRules::moneyMovementCancelled(correction, "2025-04-04")),
            (Book{{"bank:B", {50000, 0}}, {"balance_correction", {0, 50000}}}));
}

// Side postings return an optional, and zero or a negative amount gives no posting at all rather
// than an empty one. Callers must test the result before using it. One paisa is the smallest
// amount that is posted.
TEST(PostingRules, SidePostingsAreNoneBelowOnePaisa) {
  EXPECT_FALSE(PostingRules::tds("B1", "P1", "2025-04-10", 0));
  EXPECT_FALSE(PostingRules::tcsCancelled("B1", "P1", "2025-04-10", -5));
  const auto c = PostingRules::commission("B1", "R1", "2025-04-10", 1);
  ASSERT_TRUE(c);
  // The id comes from the kind and the bill, not from the party paid, so it can be worked out
  // again from the bill id alone.
  EXPECT_EQ(c->journal->id(), DeterministicId::journal(SourceType::commission, "B1"));
  EXPECT_EQ(bookOf(*c), (Book{{"commission", {1, 0}}, {"receivables", {0, 1}}}));
  // The second argument, R1, is the party credited, so the commission is owed to that party.
  EXPECT_EQ(c->journal->entries()[1].partyId, "R1");

  const auto tds = PostingRules::tds("B1", "P1", "2025-04-10", 500);
  EXPECT_EQ(bookOf(*tds), (Book{{"tds_receivable", {500, 0}}, {"receivables", {0, 500}}}));
  const auto tdsBack = PostingRules::tdsCancelled("B1", "P1", "2025-05-01", 500);
  EXPECT_EQ(tdsBack->journal->sourceType(), SourceType::tdsCancel);
  EXPECT_EQ(bookOf(*tdsBack), (Book{{"tds_receivable", {0, 500}}, {"receivables", {500, 0}}}));
  EXPECT_EQ(PostingRules::tcs("B2", "P1", "2025-04-10", 300)->journal->sourceType(),
            SourceType::tcs);
  EXPECT_EQ(PostingRules::commissionCancelled("B1", "R1", "d", 5)->journal->sourceType(),
            SourceType::commissionCancel);
}

TEST(PostingRules, CommissionArithmetic) {
  struct Case {
    const char* kind;
    std::int64_t value, base, expected;
  };
  const Case cases[] = {{"percent", 12500, 10000, 10000},
                        {"percent", 250, 333, 8},
                        {"percent", 250, 334, 8},
                        {"percent", 0, 1000, 0},
                        {"flat", 500, 300, 300},
                        {"flat", 200, 300, 200},
                        {"flat", 200, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PostingRules::commissionFor(c.kind, c.value, c.base), c.expected)
        << c.kind << " " << c.value << " " << c.base;
  }
  // The commission is taken back in proportion to the goods returned: 100 x 333 / 1000 = 33.3,
  // giving 33.
  EXPECT_EQ(PostingRules::returnedCommission(100, 1000, 333), 33);
  EXPECT_EQ(PostingRules::returnedCommission(500, 10000, 3000), 150);
  // A return larger than the original base takes back the whole commission and no more: 500, not
  // 1000.
  EXPECT_EQ(PostingRules::returnedCommission(500, 10000, 20000), 500);
  EXPECT_EQ(PostingRules::returnedCommission(0, 10000, 3000), 0);
  // The multiplication comes before the division, so the intermediate product can leave the
  // allowed range. Half the maximum times 3 does so and throws, instead of giving a wrong amount.
  EXPECT_THROW(PostingRules::returnedCommission(IntMath::kSafeMax / 2, 10, 3), IntegerOverflow);
}

TEST(PostingRules, OpeningsTransfersAndContainers) {
  // A negative opening balance means the party is owed money, so receivables is credited with 4000
  // and opening equity takes the debit.
  EXPECT_EQ(bookOf(PostingRules::partyOpeningBalance("P1", -4000, "2025-04-01")),
            (Book{{"receivables", {0, 4000}}, {"opening_equity", {4000, 0}}}));
  const Posting acc = PostingRules::moneyAccountOpening("ACC", AccountCode::bank, 9000, "d");
  EXPECT_EQ(bookOf(acc), (Book{{"bank:ACC", {9000, 0}}, {"opening_equity", {0, 9000}}}));
  EXPECT_EQ(acc.journal->sourceType(), SourceType::opening);

  // A zero quantity makes no movement, so an item that starts without stock leaves no opening
  // record.
  EXPECT_TRUE(PostingRules::openingStock("I1", 0, "d", std::nullopt, std::nullopt).empty());
  const Posting loose = PostingRules::openingStock("I1", 5000, "d", "F", "G");
  // The batch joins the item in the id, "i1:bt" against "i1". Without it the loose stock and each
  // batch of one item would share a single opening id.
  const Posting batch = PostingRules::openingStock("I1", 5000, "d", "F", "G", "BT");
  ASSERT_EQ(loose.movements.size(), 1u);
  EXPECT_FALSE(loose.journal);
  EXPECT_EQ(loose.movements[0].id, DeterministicId::stockMovement(StockKind::opening, "I1"));
  EXPECT_EQ(batch.movements[0].id, DeterministicId::stockMovement(StockKind::opening, "i1:bt"));
  EXPECT_NE(loose.movements[0].id, batch.movements[0].id);

  TransferDoc t{"T1", "2025-04-05", "G1", "G2", {{"TL1", "I1", 3000, std::nullopt, std::nullopt}},
                "F1"};
  // One transfer line makes two movements, first out of G1 and then into G2. The quantities cancel
  // out, so the total stock of the item does not change.
  const Posting out = PostingRules::stockTransfer(t);
  const Posting back = PostingRules::stockTransferCancelled(t, "2025-04-06");
  ASSERT_EQ(out.movements.size(), 2u);
  ASSERT_EQ(back.movements.size(), 2u);
  EXPECT_EQ(out.movements[0].kind, StockKind::transferOut);
  EXPECT_EQ(out.movements[0].godownId, "G1");
  EXPECT_EQ(out.movements[1].godownId, "G2");
  EXPECT_EQ(out.movements[0].qtyMilli + out.movements[1].qtyMilli, 0);
  // Per godown the cancellation undoes the transfer.
  EXPECT_EQ(back.movements[0].godownId, "G1");
  // Adding each pair per godown shows that the cancellation restores both places. A check of the
  // grand total alone would also pass if the godowns were mixed up.
  EXPECT_EQ(out.movements[0].qtyMilli + back.movements[0].qtyMilli, 0);
  EXPECT_EQ(out.movements[1].qtyMilli + back.movements[1].qtyMilli, 0);
  EXPECT_EQ(back.movements[1].kind, StockKind::transferInCancel);

  // The movement takes its id and source from the return itself in lower case, "cr1", not from the
  // item. No godown is set on it.
  const Posting c = PostingRules::containerReturn("CR1", "I9", 2000, "2025-04-07");
  EXPECT_EQ(c.movements.at(0).id, DeterministicId::stockMovement(StockKind::containerIn, "cr1"));
  EXPECT_EQ(c.movements[0].sourceId, "cr1");
  EXPECT_EQ(c.movements[0].godownId, std::nullopt);
}

}  // namespace
}  // namespace morvane
