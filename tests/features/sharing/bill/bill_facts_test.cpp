// What a printed bill says: titles, names, party lines, amount lines and the tax summary.
#include "features/sharing/bill/bill_facts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "features/sharing/bill/bill_fixture.h"

namespace morvane {
namespace {

using bill_fixture::line;
using bill_fixture::sale;

// Takes the fixture's small sale, changes one or two fields, and checks the texts and amounts that
// BillFacts derives from it. A new BillFacts is built after each change to the input, with the
// thermal flag as second argument and an optional print setup as third. Amounts are in paise,
// quantities in thousandths and rates in hundredths of a percent, so 1800 means 18%. The untouched
// fixture has taxable values of 10000 and 3000 and totals of 10500 and 3540.
TEST(BillFacts, TitlesFollowTheKindAndTheShopsGstMode) {
  struct Case {
    const char* kind;
    const char* gstMode;
    bool thermal;
    const char* title;
  };
  // Only the sale is listed under several GST modes: it is a tax invoice for a regular shop and a
  // bill of supply otherwise, shortened to BILL on a thermal print.
  const std::vector<Case> cases = {
      {"purchase", "none", false, "PURCHASE BILL"},
      {"quotation", "regular", false, "QUOTATION"},
      {"purchase_order", "regular", false, "PURCHASE ORDER"},
      {"proforma", "regular", false, "PROFORMA INVOICE"},
      {"sale_order", "regular", false, "SALE ORDER"},
      {"credit_note", "regular", false, "CREDIT NOTE"},
      {"debit_note", "regular", false, "DEBIT NOTE"},
      {"delivery_challan", "regular", false, "DELIVERY CHALLAN"},
      {"sale", "regular", false, "TAX INVOICE"},
      {"sale", "composition", false, "BILL OF SUPPLY"},
      {"sale", "none", false, "BILL OF SUPPLY"},
      {"sale", "none", true, "BILL"},
  };
  for (const Case& c : cases) {
    BillFactsInput in = sale(c.gstMode);
    in.invoice.type = c.kind;
    EXPECT_EQ(BillFacts(in, c.thermal).title(), c.title) << c.kind << " " << c.gstMode;
  }
}

TEST(BillFacts, OwnNamesAndTheNoTaxBillOfSupply) {
  BillFactsInput in = sale();
  in.shop.transactionSettings =
      R"({"doc_names":{"sale":"CASH MEMO"},"bill_of_supply_no_tax":true})";
  EXPECT_EQ(BillFacts(in, false).title(), "CASH MEMO");
  // With all three taxes at zero the switch applies, and its title wins over the shop's own CASH
  // MEMO.
  in.invoice.cgstPaise = in.invoice.sgstPaise = in.invoice.igstPaise = 0;
  EXPECT_EQ(BillFacts(in, false).title(), "BILL OF SUPPLY");
}

TEST(BillFacts, AFirmsTaxedSaleCountsAsAGstShop) {
  // The shop itself has no GST, but the fixture's lines still carry tax. Together with the firm
  // set below, that makes this a GST bill; without a firm, the same sale is titled BILL OF SUPPLY
  // in the first test.
  BillFactsInput in = sale("none");
  in.invoice.firmId = "firm-1";
  in.invoice.placeOfSupply = "27";
  const BillFacts facts(in, false);
  EXPECT_TRUE(facts.gstShop());
  EXPECT_EQ(facts.title(), "TAX INVOICE");
  const auto details = facts.details();
  EXPECT_NE(
      std::find(details.begin(), details.end(), LabelText{"Place of supply", "Maharashtra (27)"}),
      details.end());
}

// A return to a supplier names the supplier's own invoice beside ours, so the supplier can
// match it; a credit note has no supplier's number to name.
TEST(BillFacts, ADebitNoteNamesTheSuppliersInvoice) {
  BillFactsInput in = sale();
  in.invoice.type = "debit_note";
  // Our own number and date make the Against line, the supplier's pair makes a second one. Stored
  // dates run year first and print day first.
  in.sourceNumber = "PUR-B-0001";
  in.sourceDate = "2025-04-12";
  in.sourceSupplierNumber = "SUN/77";
  in.sourceSupplierDate = "2025-04-10";
  const auto details = BillFacts(in, false).details();
  EXPECT_NE(std::find(details.begin(), details.end(),
                      LabelText{"Against", "PUR-B-0001 dated 12/04/2025"}),
            details.end());
  EXPECT_NE(std::find(details.begin(), details.end(),
                      LabelText{"Supplier invoice", "SUN/77 dated 10/04/2025"}),
            details.end());
  // The supplier's fields stay filled in, so it is the type alone that drops the line.
  in.invoice.type = "credit_note";
  const auto note = BillFacts(in, false).details();
  EXPECT_EQ(std::count_if(note.begin(), note.end(),
                          [](const LabelText& l) { return l.first == "Supplier invoice"; }),
            0);
}

TEST(BillFacts, BillNameChoosesBetweenFirmAndLegalName) {
  BillFactsInput in = sale();
  in.shop.name = "Sharma Traders";  // the firm's name, put in place by the query
  in.shop.legalName = "Sharma Group Pvt Ltd";
  in.invoice.firmId = "firm-1";
  PrintSetup setup;
  // By default a bill made under a firm prints the firm's name.
  EXPECT_EQ(BillFacts(in, false, setup).shopName(), "Sharma Traders");
  // With both, the legal name becomes the heading, the firm's name moves to the first line below
  // it, and the firm still signs.
  setup.billName = BillName::both;
  const BillFacts both(in, false, setup);
  EXPECT_EQ(both.shopName(), "Sharma Group Pvt Ltd");
  EXPECT_EQ(both.shopLines().front(), "Sharma Traders");
  EXPECT_EQ(both.signatoryName(), "Sharma Traders");
  // Without a firm there is no second name to print, so the legal name stands as the heading.
  in.invoice.firmId.reset();
  EXPECT_EQ(BillFacts(in, false, setup).shopName(), "Sharma Group Pvt Ltd");
}

TEST(BillFacts, AWalkInSaleNamesNoParty) {
  BillFactsInput in = sale();
  PrintSetup setup;
  // The phone is switched on though the bill has no party, to show that no empty line is printed
  // for it.
  setup.regular.show = ShowSwitches().with("party_phone", true);
  const BillFacts facts(in, false, setup);
  EXPECT_EQ(facts.partyName(), "Walk-in customer");
  EXPECT_TRUE(facts.partyLines().empty());
  EXPECT_EQ(facts.partyHeading(), "Bill to");
}

TEST(BillFacts, ChargesCarryTheirPercentage) {
  BillFactsInput in = sale();
  // The percentage only labels the charge: 250 prints as 2.5%, while the amount stays the line's
  // own 500 and isn't worked out again from the goods.
  in.lines.push_back(line("c1", "Packing", 1000, 500, 0, R"({"charge":true,"charge_pct":250})"));
  in.lines.push_back(line("c2", "Freight", 1000, 2000, 0, R"({"charge":true,"charge_pct":500})"));
  in.lines.push_back(line("c3", "Loading", 1000, 700, 0, R"({"charge":true})"));
  const BillFacts facts(in, false);
  const std::vector<LabelPaise> expected = {
      {"Packing (2.5%)", 500}, {"Freight (5%)", 2000}, {"Loading", 700}};
  EXPECT_EQ(facts.charges(), expected);
  // Charges are kept out of the goods, which leaves the fixture's two lines.
  EXPECT_EQ(facts.goods().size(), 2u);
}

TEST(BillFacts, TaxRowsComeInFirstSeenOrderAndAddUpToTheBill) {
  BillFactsInput in = sale();
  auto a = line("a", "Pen", 1000, 10000, 1800);
  auto b = line("b", "Ink", 1000, 20000, 1200);
  auto c = line("c", "Pad", 1000, 30000, 1800);
  auto zero = line("d", "Book", 1000, 5000, 0);
  // The same code on three lines shows that rows are split by rate as well: a and c at 18% merge,
  // b at 12% gets its own row.
  a.hsnSac = c.hsnSac = b.hsnSac = "9608";
  in.lines = {a, b, c, zero};
  const auto rows = BillFacts(in, false).taxSummary();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rateBp, 1800);
  // 10000 from a and 30000 from c.
  EXPECT_EQ(rows[0].taxablePaise, 40000);
  // Each half of the tax is 900 for a and 2700 for c, so both halves together make 7200.
  EXPECT_EQ(rows[0].tax(), 7200);
  EXPECT_EQ(rows[1].rateBp, 1200);
  EXPECT_EQ(rows[1].hsnSac, "9608");
  // The 0 % line has its row, so the taxable values add up to the bill's.
  EXPECT_EQ(rows[2].rateBp, 0);
  EXPECT_EQ(rows[2].taxablePaise, zero.taxablePaise);
  std::int64_t taxable = 0;
  for (const auto& row : rows) taxable += row.taxablePaise;
  std::int64_t lines = 0;
  for (const auto& l : in.lines) lines += l.taxablePaise;
  EXPECT_EQ(taxable, lines);

  // A bill with nothing but 0% lines has no summary at all; the 0% row appears only beside taxed
  // ones.
  in.lines = {zero};
  EXPECT_TRUE(BillFacts(in, false).taxSummary().empty());
}

TEST(BillFacts, AmountLinesUnderTheTotal) {
  BillFactsInput in = sale();
  in.invoice.roundOffPaise = -40;
  in.invoice.placeOfSupply = "04";  // Chandigarh, a union territory
  in.paidPaise = 1000;
  in.party = Party{};
  in.party->name = "Ravi";
  // A balance of zero is still a known balance, and must print when its switch is on.
  in.partyBalance = 0;
  in.lines[0].details = R"({"mrp_paise":6000})";  // 2 at an MRP of 60 against 52.50
  PrintSetup setup;
  setup.regular.show = ShowSwitches().with("party_balance", true);
  const BillFacts facts(in, false, setup);
  const auto totals = facts.totals();
  // The value before tax: 10000 + 3000, with the round-off kept on a line of its own.
  EXPECT_EQ(totals[0], (LabelPaise{"Taxable value", 13000}));
  EXPECT_EQ(totals[2].first, "UTGST");
  EXPECT_EQ(totals.back(), (LabelPaise{"Round off", -40}));
  const auto after = facts.afterTotal();
  EXPECT_EQ(after[0], (LabelPaise{"Received", 1000}));
  EXPECT_EQ(after[1].first, "Balance");
  // 2 x 6000 at the MRP less the 10500 charged gives a saving of 1500.
  EXPECT_EQ(after[2], (LabelPaise{"You saved", 12000 - in.lines[0].totalPaise}));
  EXPECT_EQ(after.back(), (LabelPaise{"Total due from customer", 0}));

  // 2 x 5000 is below the 10500 charged, so the saving would be negative; the line is left out
  // rather than printed with a minus.
  in.lines[0].details = R"({"mrp_paise":5000})";  // sold above the MRP
  in.invoice.type = "purchase";
  const auto purchase = BillFacts(in, false).afterTotal();
  EXPECT_EQ(purchase[0].first, "Paid");
  for (const auto& entry : purchase) EXPECT_NE(entry.first, "You saved");
}

TEST(BillFacts, MoneyFollowsTheDecimalsAndGroupingSwitches) {
  BillFactsInput in = sale();
  PrintSetup setup;
  setup.regular.show = ShowSwitches().with("decimals", false);
  // 12345650 paise are 1,23,456.50 rupees. Without decimals the half rupee rounds up, and the
  // digits stay grouped in lakhs.
  EXPECT_EQ(BillFacts(in, false, setup).money().plain(12345650), "1,23,457");
  EXPECT_EQ(BillFacts(in, false).money().plain(12345650), "1,23,456.50");
}

}  // namespace
}  // namespace morvane
