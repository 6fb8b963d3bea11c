// The page bill as outside readers see it: page sizes, copies and their labels, the
// running page count, the UPI payment QR code, and the cancelled banner.
#include "features/sharing/invoice/invoice_pdf.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/upi/upi_pay_link.h"
#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Builds whole bills and judges them from outside: each PDF is written to a temporary folder, then
// read back as page sizes, page text or scanned QR codes. The tests start from the same fixture
// sale and change just the fields their rule depends on. Copies, labels and designs come from the
// PrintSetup passed to the build, while the payment link is also checked directly through
// `upiLink`.
class InvoicePdfTest : public ::testing::Test {
 protected:
  // Bills written under the default name share one path, so a test that builds several gives the
  // later ones names of their own.
  std::filesystem::path write(const QByteArray& bytes, const std::string& name = "bill.pdf") {
    return writeFile(std::filesystem::path(dir_.path().toStdString()) / name, bytes);
  }

  // The texts of every QR code on the first page, one per line.
  std::string qrCodes(const std::filesystem::path& pdf) {
    // The path has no extension because pdftoppm adds `.png` itself; with `-singlefile` it adds no
    // page number either, so the scanner's file name is known beforehand.
    const auto png = std::filesystem::path(dir_.path().toStdString()) / "page";
    runCommand("pdftoppm -r 150 -png -f 1 -l 1 -singlefile " + quoted(pdf) + " " + quoted(png));
    // `--raw` prints the bare content of a code followed by a line break, which is why callers
    // compare with the link plus a newline. A page without a code gives an empty text.
    return runCommand("zbarimg --raw -q " + testing_tools::quoted(png.string() + ".png")).output;
  }

  static PrintSetup setupOf(RegularDesign design) {
    PrintSetup setup;
    setup.regular.design = design;
    return setup;
  }

  QTemporaryDir dir_;
};

TEST_F(InvoicePdfTest, everyCopyHasItsLabelAndThePageCountRunsOverAllCopies) {
  PrintSetup setup;
  // Copy labels are off by default, and the second copy depends on them, so the switch has to be
  // set here.
  setup.regular.show = ShowSwitches().with("copy_label", true);
  const auto pdf =
      write(InvoicePdf::build(bill_fixture::sale(), BillFormat::a4, /*allCopies=*/true, setup));
  // Stops the test here if the second copy is missing, since page 2 is read below.
  ASSERT_EQ(pageSizes(pdf).size(), 2u);
  EXPECT_NE(pdfText(pdf, 1).find("ORIGINAL FOR RECIPIENT"), std::string::npos);
  EXPECT_EQ(pdfText(pdf, 1).find("Page 1 of"), std::string::npos);  // no running header there
  const std::string second = pdfText(pdf, 2);
  EXPECT_NE(second.find("DUPLICATE FOR TRANSPORTER"), std::string::npos);
  EXPECT_NE(second.find("Page 2 of 2"), std::string::npos);
  // A goods name on page 2 shows that the duplicate carries the bill itself and not just a label.
  EXPECT_NE(second.find("Rice"), std::string::npos);

  // The preview prints only the first copy; without copy labels there is no label at all.
  const auto one =
      write(InvoicePdf::build(bill_fixture::sale(), BillFormat::a4, false, setup), "1.pdf");
  EXPECT_EQ(pageSizes(one).size(), 1u);
  // All copies are asked for, yet one page comes out, because the default setup has no copy
  // labels.
  const auto plain = write(InvoicePdf::build(bill_fixture::sale(), BillFormat::a4, true), "p.pdf");
  EXPECT_EQ(pageSizes(plain).size(), 1u);
  EXPECT_EQ(pdfText(plain, 1).find("ORIGINAL"), std::string::npos);
}

TEST_F(InvoicePdfTest, pageSizeFollowsTheFormatAndTheDesign) {
  // Width and height are in PostScript points, 72 to the inch: 210 mm / 25.4 x 72 = 595.28, the
  // short side of A4. The wide design lies on its side on A4 but stands upright on A5.
  struct Case {
    RegularDesign design;
    BillFormat format;
    double width;
    double height;
  };
  const Case cases[] = {
      {RegularDesign::classic, BillFormat::a4, 595.28, 841.89},
      {RegularDesign::wide, BillFormat::a4, 841.89, 595.28},
      {RegularDesign::wide, BillFormat::a5, 419.53, 595.28},
      {RegularDesign::modern, BillFormat::roll80, 595.28, 841.89},  // any other is A4
      {RegularDesign::bold, BillFormat::a5, 419.53, 595.28},
  };
  for (const Case& c : cases) {
    const auto pdf =
        write(InvoicePdf::build(bill_fixture::sale(), c.format, false, setupOf(c.design)));
    const auto sizes = pageSizes(pdf);
    // The size is read by index below, so an empty list must end the test first.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width, c.width, 0.5);
    EXPECT_NEAR(sizes[0].height, c.height, 0.5);
  }
}

TEST_F(InvoicePdfTest, everyDesignPrintsTheBill) {
  // The typewriter and distributor designs have tests of their own.
  for (const RegularDesign design :
       {RegularDesign::classic, RegularDesign::modern, RegularDesign::simple, RegularDesign::bold,
        RegularDesign::compact, RegularDesign::wide}) {
    const auto pdf =
        write(InvoicePdf::build(bill_fixture::sale(), BillFormat::a4, false, setupOf(design)));
    const std::string text = pdfText(pdf, 1);
    EXPECT_NE(text.find("Sharma Stores"), std::string::npos) << regularDesignText(design);
    EXPECT_NE(text.find("Soap"), std::string::npos) << regularDesignText(design);
    EXPECT_NE(text.find("Thank you for your business!"), std::string::npos);
  }
}

TEST_F(InvoicePdfTest, walkInSaleCarriesTheUpiQrOfItsLinkAndAQuotationNone) {
  BillFactsInput sale = bill_fixture::sale();
  sale.shop.upiId = "shop@okbank";
  sale.paidPaise = sale.invoice.totalPaise;  // paid, still offered for the whole total
  const auto link = InvoicePdf::upiLink(sale);
  ASSERT_TRUE(link.has_value());
  // The amount is the whole total although `paidPaise` already equals it; the invoice number goes
  // in as the last argument.
  EXPECT_EQ(*link,
            *upiPayLink(sale.invoice.totalPaise, "Sharma Stores", "shop@okbank", "INV-0001"));
  EXPECT_TRUE(link->starts_with("upi://pay?pa=shop@okbank&")) << *link;
  EXPECT_EQ(qrCodes(write(InvoicePdf::build(sale))), *link + "\n");
  EXPECT_EQ(qrCodes(write(InvoicePdf::build(sale, BillFormat::a5), "a5.pdf")), *link + "\n");

  // The copy keeps the UPI id and the amounts, so the type alone must take the code away.
  BillFactsInput quotation = sale;
  quotation.invoice.type = "quotation";
  EXPECT_EQ(qrCodes(write(InvoicePdf::build(quotation), "q.pdf")), "");
}

TEST_F(InvoicePdfTest, upiLinkAmountAndWhenThereIsNone) {
  BillFactsInput sale = bill_fixture::sale();
  sale.shop.upiId = "sharma@upi";
  BillFactsInput toParty = sale;
  // With a party on the bill the link asks for what is still owed: the total less the 1000 paise
  // paid. A walk-in sale is offered for its whole total instead.
  toParty.invoice.partyId = "p1";
  toParty.paidPaise = 1000;
  EXPECT_EQ(InvoicePdf::upiLink(toParty),
            upiPayLink(sale.invoice.totalPaise - 1000, "Sharma Stores", "sharma@upi", "INV-0001"));
  toParty.paidPaise = sale.invoice.totalPaise;
  EXPECT_EQ(InvoicePdf::upiLink(toParty), std::nullopt);  // paid up
  // Copied from the walk-in sale with its UPI id in place, so the missing link is due to the
  // status.
  BillFactsInput cancelled = sale;
  cancelled.invoice.status = "cancelled";
  EXPECT_EQ(InvoicePdf::upiLink(cancelled), std::nullopt);
  BillFactsInput noId = sale;
  noId.shop.upiId.reset();
  EXPECT_EQ(InvoicePdf::upiLink(noId), std::nullopt);
  EXPECT_EQ(InvoicePdf::fileName(sale), "INV-0001.pdf");
}

TEST_F(InvoicePdfTest, cancelledBannerOnEveryCopy) {
  BillFactsInput bill = bill_fixture::sale();
  bill.invoice.status = "cancelled";
  bill.invoice.cancelReason = "Wrong party";
  PrintSetup setup;
  // Without the label switch there would be no second page for the loop below to read.
  setup.regular.show = ShowSwitches().with("copy_label", true);
  const auto pdf = write(InvoicePdf::build(bill, BillFormat::a4, true, setup));
  for (int page : {1, 2}) {
    EXPECT_NE(pdfText(pdf, page).find("CANCELLED: Wrong party"), std::string::npos) << page;
  }
}

TEST_F(InvoicePdfTest, unreadableLogoIsLeftOutAndTheBillStillBuilds) {
  BillFactsInput bill = bill_fixture::sale();
  // The shop name must still print, so a bad logo costs the bill its picture and nothing more.
  bill.shop.logo = "not a picture!";
  const auto pdf = write(InvoicePdf::build(bill));
  EXPECT_NE(pdfText(pdf, 1).find("Sharma Stores"), std::string::npos);
}

TEST_F(InvoicePdfTest, taxSummaryColumnsFollowTheKindOfTax) {
  BillFactsInput inter = bill_fixture::sale();
  // Turns the fixture's sale into an inter-state one: each line's two half taxes are added into
  // IGST before they are cleared. The invoice totals get the same change below so that they still
  // agree with the lines.
  for (InvoiceLine& line : inter.lines) {
    line.igstPaise = line.cgstPaise + line.sgstPaise;
    line.cgstPaise = line.sgstPaise = 0;
  }
  inter.invoice.igstPaise = inter.invoice.cgstPaise + inter.invoice.sgstPaise;
  inter.invoice.cgstPaise = inter.invoice.sgstPaise = 0;
  const std::string igst = pdfText(write(InvoicePdf::build(inter)), 1);
  EXPECT_NE(igst.find("IGST %"), std::string::npos);
  // IGST prints the full rate, where the split columns print half of it.
  EXPECT_NE(igst.find("18.0%"), std::string::npos);
  EXPECT_EQ(igst.find("CGST %"), std::string::npos);

  // The unchanged fixture has both halves, so 18 % shows as 9.0% and 5 % as 2.5%.
  const std::string intra = pdfText(write(InvoicePdf::build(bill_fixture::sale()), "i.pdf"), 1);
  EXPECT_NE(intra.find("CGST %"), std::string::npos);
  EXPECT_NE(intra.find("9.0%"), std::string::npos);
  EXPECT_NE(intra.find("2.5%"), std::string::npos);
}

}  // namespace
}  // namespace morvane
