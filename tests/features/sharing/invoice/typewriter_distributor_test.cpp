// The typewriter and distributor designs: when the typewriter switches to the flowing form,
// its words line, the distributor's rate per each and percent texts, and its page feet
// counting every page of every copy.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/invoice/distributor_bill.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Checks the two designs with layouts of their own, mostly through the text and sizes of finished
// PDFs, and the distributor's figure texts by direct calls. `billOf` makes a bill of a chosen
// length and `designed` the setup to print it with; the length decides when a bill spills over its
// page. Copy labels are switched on where a test needs two copies.
PrintSetup designed(RegularDesign design, bool copyLabels = false) {
  PrintSetup setup;
  setup.regular.design = design;
  if (copyLabels) setup.regular.show = ShowSwitches().with("copy_label", true);
  return setup;
}

// Empties the fixture sale and sets its totals to zero before adding lines, so that the invoice
// sums match the lines. Each line is one unit at 100.00 with 18 % tax, since quantities are in
// thousandths and prices in paise. With 0 it gives an empty bill that a test can fill itself.
BillFactsInput billOf(std::size_t lines) {
  BillFactsInput bill = bill_fixture::sale();
  bill.lines.clear();
  bill.invoice.subtotalPaise = bill.invoice.cgstPaise = bill.invoice.sgstPaise = 0;
  bill.invoice.totalPaise = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    bill.lines.push_back(bill_fixture::line("l" + std::to_string(i),
                                            "Item " + std::to_string(i + 1), 1000, 10000, 1800));
    bill.invoice.subtotalPaise += bill.lines.back().taxablePaise;
    bill.invoice.cgstPaise += bill.lines.back().cgstPaise;
    bill.invoice.sgstPaise += bill.lines.back().sgstPaise;
    bill.invoice.totalPaise += bill.lines.back().totalPaise;
  }
  return bill;
}

class DesignTest : public ::testing::Test {
 protected:
  // The name has no default here, so each call says which file it writes.
  std::filesystem::path write(const QByteArray& bytes, const std::string& name) {
    return writeFile(std::filesystem::path(dir_.path().toStdString()) / name, bytes);
  }
  QTemporaryDir dir_;
};

TEST_F(DesignTest, typewriterFlowsOverPagesOnlyPastItsOnePageLimit) {
  // Pairs on either side of the limit: 18 lines still fit the framed form on A4 and 8 on A5, and
  // one more line makes the bill flow. These names are short; long ones that wrap take more room.
  const struct {
    BillFormat format;
    std::size_t lines;
    bool flowing;
  } cases[] = {{BillFormat::a4, 18, false},
               {BillFormat::a4, 19, true},
               {BillFormat::a5, 8, false},
               {BillFormat::a5, 9, true}};
  for (const auto& c : cases) {
    const auto pdf = write(InvoicePdf::build(billOf(c.lines), c.format, true,
                                             designed(RegularDesign::typewriter, true)),
                           "t.pdf");
    const auto sizes = pageSizes(pdf);
    ASSERT_FALSE(sizes.empty());
    // The flowing form numbers its pages under a running heading that the document's
    // first page leaves off; the one-page form prints no page numbers.
    const std::string first = pdfText(pdf, 1);
    EXPECT_EQ(first.find("Page 1 of"), std::string::npos) << c.lines;
    // Page 2 exists in both forms, as the second copy or as a continuation, so the running count
    // on it is what tells them apart.
    EXPECT_EQ(pdfText(pdf, 2).find("Page 2 of") != std::string::npos, c.flowing) << c.lines;
    if (!c.flowing) {
      EXPECT_EQ(sizes.size(), 2u) << c.lines;  // one page for each of the two copies
      EXPECT_NE(first.find("Receiver Seal & Signature"), std::string::npos);
    }
  }
}

TEST_F(DesignTest, typewriterWordsLine) {
  BillFactsInput bill = billOf(0);
  // The line replaces the empty list, so the totals must be set by hand. 15050 paise is 150.50,
  // which the words line splits into rupees and paise.
  bill.lines = {bill_fixture::line("l1", "Tea", 1000, 15050)};
  bill.invoice.subtotalPaise = bill.invoice.totalPaise = 15050;
  PrintSetup setup = designed(RegularDesign::typewriter);
  // Set outright, so the test does not lean on the design's default for this key.
  setup.regular.show = ShowSwitches().with("amount_in_words", true);
  const std::string text =
      pdfText(write(InvoicePdf::build(bill, BillFormat::a4, false, setup), "w.pdf"), 1);
  EXPECT_NE(text.find("Rupees: One Hundred Fifty and Fifty Paise only"), std::string::npos);
  EXPECT_NE(text.find("Net Amount"), std::string::npos);
}

TEST(DistributorBill, ratePerEachAndPercentTexts) {
  InvoiceLine cases = bill_fixture::line("l1", "Biscuits", 2000, 12000);
  // Two cases of 12 make 24 eaches, so 24000 paise / 24 = 1000 paise, printed as 10.00. The rate
  // is for one each, not for the case that was sold.
  cases.unitSizeMilli = 12000;  // two cases of twelve
  cases.totalPaise = 24000;
  cases.cgstPaise = cases.sgstPaise = 0;
  const PrintMoney money;
  EXPECT_EQ(DistributorBill::lineGross(cases), 24000);
  EXPECT_EQ(DistributorBill::rate(cases, money), "10.00");
  InvoiceLine none = cases;
  // A zero quantity leaves nothing to divide by, and the rate prints as an empty text.
  none.qtyMilli = 0;
  EXPECT_EQ(DistributorBill::rate(none, money), "");
  // No unit size is set on this line, so each of its three units counts as one each.
  InvoiceLine third = bill_fixture::line("l2", "Salt", 3000, 100);
  third.totalPaise = 100;  // 100 paise over 3 eaches: 33.33 paise, rounded
  third.cgstPaise = third.sgstPaise = 0;
  EXPECT_EQ(DistributorBill::rate(third, money), "0.33");

  // Zero prints as nothing and a whole rate has no decimals, unlike `ratePercent`, which gives 0.0
  // and 18.0 for the same values.
  const std::pair<std::int64_t, std::string> pcts[] = {{0, ""},      {1800, "18"}, {250, "2.5"},
                                                       {25, "0.25"}, {12, "0.12"}, {13, "0.13"}};
  for (const auto& [bp, text] : pcts) EXPECT_EQ(DistributorBill::pct(bp), text) << bp;
}

TEST_F(DesignTest, distributorPrintsTheLabelRowsOfShopAndPartyByTheirSwitches) {
  BillFactsInput bill = billOf(1);
  bill.shop.phone = "9822012345";
  bill.shop.email = "accounts@sharma.example";
  bill.shop.gstin = "27AAAPL1234C1ZV";
  Party party;
  party.id = "p1";
  party.name = "Mehta Traders";
  party.phone = "9123456780";
  party.gstin = "27AABCM1234D1Z5";
  party.pan = "AABCM1234D";
  // The party's details are copied into the bill, and the id set on the next line matches them.
  bill.party = party;
  bill.invoice.partyId = "p1";
  bill.invoice.supplierBillNumber = "MT/778";
  // Stored year first and expected in print as 28/03/2025, after the bill number and "dt".
  bill.invoice.supplierBillDate = "2025-03-28";
  bill.invoice.notes = "Deliver before noon";
  // Each call writes over the same file, which works because the text is read out before the next
  // call.
  const auto textOf = [&](const PrintSetup& setup) {
    return pdfText(write(InvoicePdf::build(bill, BillFormat::a4, false, setup), "l.pdf"), 1);
  };
  const std::string text = textOf(designed(RegularDesign::distributor));
  for (const char* shown :
       {"Contact No", "9822012345", "Email", "accounts@sharma.example", "GSTIN No",
        "27AAAPL1234C1ZV", "27AABCM1234D1Z5", "Phone", "9123456780", "PAN No", "AABCM1234D",
        "Supplier bill", "MT/778 dt 28/03/2025", "Remarks : Deliver before noon"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  EXPECT_EQ(text.find("Note:"), std::string::npos) << "the note is printed once";

  // The shop's rows follow their switches; the PAN and the supplier's bill have none.
  PrintSetup off = designed(RegularDesign::distributor);
  // Only these three keys are stored as off; other keys keep the design's defaults.
  off.regular.show =
      ShowSwitches().with("phone", false).with("email", false).with("party_phone", false);
  const std::string fewer = textOf(off);
  // The label must go together with its value, so a hidden phone leaves no empty row behind.
  EXPECT_EQ(fewer.find("Contact No"), std::string::npos);
  EXPECT_EQ(fewer.find("accounts@sharma.example"), std::string::npos);
  EXPECT_EQ(fewer.find("9123456780"), std::string::npos);
  EXPECT_NE(fewer.find("AABCM1234D"), std::string::npos);
  EXPECT_NE(fewer.find("MT/778"), std::string::npos);
}

TEST_F(DesignTest, distributorIsLandscapeAndItsFeetCountEveryPage) {
  const auto one = write(
      InvoicePdf::build(billOf(2), BillFormat::a4, false, designed(RegularDesign::distributor)),
      "d1.pdf");
  const auto sizes = pageSizes(one);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].width, 841.89, 0.5);
  const std::string text = pdfText(one, 1);
  // The distributor prints its count even on a lone page, whereas the typewriter's flowing form
  // leaves it off the first page.
  EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
  EXPECT_NE(text.find("Gross Amount"), std::string::npos);

  // Forty lines in two copies come to four pages. The count must run on from 1 to 4, so page 3
  // reads "Page 3 of 4" and does not start again with the second copy.
  const auto pdf = write(InvoicePdf::build(billOf(40), BillFormat::a4, true,
                                           designed(RegularDesign::distributor, true)),
                         "d.pdf");
  ASSERT_EQ(pageSizes(pdf).size(), 4u);
  for (int page = 1; page <= 4; ++page) {
    EXPECT_NE(pdfText(pdf, page).find("Page " + std::to_string(page) + " of 4"), std::string::npos)
        << page;
  }
}

}  // namespace
}  // namespace morvane
