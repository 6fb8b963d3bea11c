// Roll receipts as outside readers see them: the roll width, one page per copy as tall as
// its content, the feed space, the tax block and the payment QR code.
#include "features/sharing/receipt/receipt_pdf.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Builds roll receipts with ReceiptPdf and examines the finished PDF with outside tools instead of
// looking into the builder. Each test writes the bytes into a temporary folder owned by the
// fixture, then reads back page sizes, text or QR codes. For a QR check, the first page is
// rendered to a PNG and that image is scanned, so a code must be readable as printed and not
// merely present.
class ReceiptPdfTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const QByteArray& bytes, const std::string& name = "r.pdf") {
    return writeFile(std::filesystem::path(dir_.path().toStdString()) / name, bytes);
  }
  std::string qrCodes(const std::filesystem::path& pdf) {
    const auto png = std::filesystem::path(dir_.path().toStdString()) / "page";
    // With -singlefile, pdftoppm adds no page number to the name, so the image is exactly
    // page.png, the file scanned next.
    runCommand("pdftoppm -r 200 -png -f 1 -l 1 -singlefile " + quoted(pdf) + " " + quoted(png));
    // The --raw option prints the bare payload followed by a newline; a page without a code gives
    // an empty string.
    return runCommand("zbarimg --raw -q " + testing_tools::quoted(png.string() + ".png")).output;
  }
  QTemporaryDir dir_;
};

TEST_F(ReceiptPdfTest, rollWidthsAndOnePagePerCopy) {
  PrintSetup setup;
  setup.thermal.show = ShowSwitches().with("copy_label", true);
  for (const auto& [roll, width] :
       {std::pair{BillFormat::roll80, 72.0}, {BillFormat::roll58, 48.0}}) {
    // The third argument asks for the copies: true gives an ORIGINAL and a DUPLICATE page, false a
    // single page.
    const auto pdf = write(ReceiptPdf::build(bill_fixture::sale(), roll, true, setup));
    const auto sizes = pageSizes(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    for (const PageSize& size : sizes) EXPECT_NEAR(size.width, width * 72 / 25.4, 0.5);
    EXPECT_NE(pdfText(pdf, 1).find("ORIGINAL"), std::string::npos);
    EXPECT_NE(pdfText(pdf, 2).find("DUPLICATE"), std::string::npos);
  }
  EXPECT_EQ(
      pageSizes(write(ReceiptPdf::build(bill_fixture::sale(), BillFormat::roll80, false, setup)))
          .size(),
      1u);
}

TEST_F(ReceiptPdfTest, pageIsAsTallAsItsContent) {
  BillFactsInput longer = bill_fixture::sale();
  for (int i = 0; i < 40; ++i)
    longer.lines.push_back(bill_fixture::line("x" + std::to_string(i), "Item", 1000, 100));
  const double shortHeight =
      pageSizes(write(ReceiptPdf::build(bill_fixture::sale(), BillFormat::roll80)))[0].height;
  const auto tall = pageSizes(write(ReceiptPdf::build(longer, BillFormat::roll80), "l.pdf"));
  ASSERT_EQ(tall.size(), 1u);
  EXPECT_LT(shortHeight, 595);
  // Forty more lines must add over 9 pt each, so more than 360 pt, all on the one page.
  EXPECT_GT(tall[0].height, shortHeight + 40 * 9);

  PrintSetup feed;
  feed.thermal.extraLines = 3;
  const double fed = pageSizes(write(
      ReceiptPdf::build(bill_fixture::sale(), BillFormat::roll80, false, feed), "f.pdf"))[0]
                         .height;
  // Three feed lines add about 37.8 pt, or 12.6 pt each.
  EXPECT_NEAR(fed - shortHeight, 37.8, 1.0);
}

TEST_F(ReceiptPdfTest, taxBlockAndRoundOff) {
  BillFactsInput bill = bill_fixture::sale();
  bill.invoice.roundOffPaise = -40;
  // The total drops by the same 40 paise as the round-off, keeping the bill's sums consistent; it
  // prints as -₹0.40.
  bill.invoice.totalPaise -= 40;
  const std::string gst = pdfText(write(ReceiptPdf::build(bill, BillFormat::roll80)), 1);
  EXPECT_NE(gst.find("CGST"), std::string::npos);
  // By default the tax block names CGST without a taxable value heading; the tax_summary switch
  // below adds a row per rate with its base.
  EXPECT_EQ(gst.find("Taxable value"), std::string::npos);
  EXPECT_NE(gst.find("-₹0.40"), std::string::npos);

  PrintSetup summary;
  summary.thermal.show = ShowSwitches().with("tax_summary", true);
  const std::string rows =
      pdfText(write(ReceiptPdf::build(bill, BillFormat::roll80, false, summary), "s.pdf"), 1);
  EXPECT_NE(rows.find("GST 5.0% on 100.00"), std::string::npos);

  BillFactsInput plain = bill_fixture::sale("composition");
  const std::string none = pdfText(write(ReceiptPdf::build(plain, BillFormat::roll80), "n.pdf"), 1);
  // Searching for "GST" also catches CGST and SGST, so one check rules out every such label on a
  // composition bill.
  EXPECT_EQ(none.find("GST"), std::string::npos);
  EXPECT_NE(none.find("TOTAL"), std::string::npos);
}

TEST_F(ReceiptPdfTest, upiQrOnlyWhenAskedAndThereIsALink) {
  BillFactsInput bill = bill_fixture::sale();
  bill.shop.upiId = "sharma@upi";
  const auto link = InvoicePdf::upiLink(bill);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(qrCodes(write(ReceiptPdf::build(bill, BillFormat::roll58))), *link + "\n");
  // The link still exists here; the final false alone must keep the code off the receipt.
  EXPECT_EQ(qrCodes(write(ReceiptPdf::build(bill, BillFormat::roll58, false, std::nullopt, false),
                          "n.pdf")),
            "");
}

}  // namespace
}  // namespace morvane
