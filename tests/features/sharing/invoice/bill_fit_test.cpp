// Bills that fit their paper: the typewriter's one-page form gives way to the flowing form
// when what it frames does not fit, and no figure of a goods or tax table breaks inside
// itself, on A4 and on A5 where many columns share little width. Judged by pdftotext.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <regex>
#include <sstream>

#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using namespace testing_tools;

// A picture as the business row stores it: base64 text of a PNG.
std::string picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toBase64().toStdString();
}

// A GST sale as a shop prints it: logo, signature, UPI id, bank details and terms, of `count` lines
// of one unit at `pricePaise` and 18 %, each line with an HSN code of its own, and with `charges`
// additional charge lines taxed under codes of their own (each adds a row to the tax summary).
BillFactsInput sale(std::size_t count, const std::string& name, std::int64_t pricePaise,
                    std::size_t charges = 0) {
  BillFactsInput bill = bill_fixture::sale();
  bill.shop.logo = picture(160, 80);
  bill.shop.signature = picture(200, 60);
  bill.shop.upiId = "sharmastores@upi";
  bill.shop.bankName = "State Bank of India";
  bill.shop.bankAccount = "30012345678";
  bill.shop.bankIfsc = "SBIN0001234";
  bill.shop.billTerms = "Goods once sold will not be taken back.\nSubject to Pune jurisdiction.";
  bill.shop.address = "12 Laxmi Road, Pune";
  bill.shop.phone = "9822012345";
  bill.shop.gstin = "27AAAPL1234C1ZV";
  bill.shop.stateCode = "27";
  bill.invoice.placeOfSupply = "27";
  bill.lines.clear();
  bill.invoice.subtotalPaise = bill.invoice.cgstPaise = bill.invoice.sgstPaise = 0;
  bill.invoice.totalPaise = 0;
  for (std::size_t i = 0; i < count + charges; ++i) {
    const bool charge = i >= count;
    InvoiceLine line = bill_fixture::line(
        "l" + std::to_string(i), charge ? "Packing " + std::to_string(i) : name, 1000, pricePaise,
        1800, charge ? R"({"charge":true})" : R"({"mrp_paise":150000,"batch":"B-2291"})");
    line.hsnSac = std::to_string(10060000 + i);
    bill.lines.push_back(line);
    bill.invoice.subtotalPaise += line.taxablePaise;
    bill.invoice.cgstPaise += line.cgstPaise;
    bill.invoice.sgstPaise += line.sgstPaise;
    bill.invoice.totalPaise += line.totalPaise;
  }
  return bill;
}

PrintSetup designed(RegularDesign design) {
  PrintSetup setup;
  setup.regular.design = design;
  return setup;
}

struct Word {
  int page = 0;
  double top = 0;
  double bottom = 0;
  double pageHeight = 0;
  std::string text;
};

class BillFitTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const QByteArray& pdf) {
    return writeFile(std::filesystem::path(dir_.path().toStdString()) / "bill.pdf", pdf);
  }
  // Every page's text, in layout mode.
  std::string textOf(const QByteArray& pdf) {
    return runCommand("pdftotext -layout " + quoted(write(pdf)) + " -").output;
  }
  // Every word with its page and its place down the page, as pdftotext -bbox gives them.
  std::vector<Word> wordsOf(const QByteArray& pdf) {
    const std::string html = runCommand("pdftotext -bbox " + quoted(write(pdf)) + " -").output;
    std::vector<Word> words;
    int page = 0;
    double height = 0;
    const std::regex pageTag(R"re(<page width="[0-9.]+" height="([0-9.]+)">)re");
    const std::regex wordTag(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" )re"
                             R"re(yMax="([0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_search(line, m, pageTag)) {
        ++page;
        height = std::stod(m[1]);
      } else if (std::regex_search(line, m, wordTag)) {
        words.push_back({page, std::stod(m[1]), std::stod(m[2]), height, m[3]});
      }
    }
    return words;
  }
  QTemporaryDir dir_;
};

// The closing texts are all on the paper, and each stands below every goods line of its
// page: a form that does not fit draws them over the goods or past the foot of the page.
void expectClosingBelowTheGoods(const std::vector<Word>& words, const std::string& firstName,
                                const std::string& what) {
  for (const char* closing : {"Net", "Authorised", "Receiver"}) {
    const auto found =
        std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == closing; });
    ASSERT_NE(found, words.end()) << closing << ": " << what;
    EXPECT_LE(found->bottom, found->pageHeight) << closing << ": " << what;
    for (const Word& w : words) {
      if (w.page == found->page && w.text == firstName) {
        EXPECT_LT(w.bottom, found->top) << closing << " over a goods line: " << what;
      }
    }
  }
}

TEST_F(BillFitTest, theTypewriterFormKeepsItsTotalsAndSignatureWhenTheyDoNotFitOnePage) {
  const std::string longName =
      "Aashirvaad Whole Wheat Atta Premium Sharbati Stone Ground Chakki Fresh Family Pack "
      "With Extra Fibre";
  const struct {
    const char* what;
    BillFactsInput bill;
    BillFormat format;
  } cases[] = {
      {"18 lines whose names wrap to three lines", sale(18, longName, 12500), BillFormat::a4},
      {"7 lines with 8 tax summary rows", sale(7, "Rice", 125000, 1), BillFormat::a4},
      {"7 lines on A5", sale(7, "Rice", 125000), BillFormat::a5},
  };
  for (const auto& c : cases) {
    const QByteArray pdf =
        InvoicePdf::build(c.bill, c.format, false, designed(RegularDesign::typewriter));
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find("Net Amount"), std::string::npos) << c.what;
    EXPECT_NE(text.find("Authorised Signatory"), std::string::npos) << c.what;
    EXPECT_NE(text.find("Receiver Seal & Signature"), std::string::npos) << c.what;
    expectClosingBelowTheGoods(wordsOf(pdf), c.bill.lines[0].name.substr(0, 4), c.what);
  }
}

TEST_F(BillFitTest, figuresStayWholeOnOneLineInEveryDesignAndPaper) {
  // 7 × 1,250.00 at 18 %: 1,475.00 a line, 10,325.00 in all.
  const BillFactsInput bill = sale(7, "Basmati Rice", 125000, 1);
  const struct {
    RegularDesign design;
    BillFormat format;
  } cases[] = {{RegularDesign::classic, BillFormat::a5},
               {RegularDesign::compact, BillFormat::a5},
               {RegularDesign::classic, BillFormat::a4},
               {RegularDesign::typewriter, BillFormat::a5},
               {RegularDesign::distributor, BillFormat::a5}};
  for (const auto& c : cases) {
    const std::string text = textOf(InvoicePdf::build(bill, c.format, false, designed(c.design)));
    const std::string where = "design " + std::to_string(static_cast<int>(c.design)) + " on " +
                              (c.format == BillFormat::a5 ? "A5" : "A4") + "\n" + text;
    for (const char* figure : {"1,250.00", "11,800.00"}) {
      EXPECT_NE(text.find(figure), std::string::npos) << figure << " in " << where;
    }
    // A figure cut in two leaves its first part at the end of a cell: "1," or "225.0".
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d,(\s|$))"))) << where;
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d\.\d(\s|$))"))) << where;
    // Every goods line's HSN code stands whole in the table, and again in a tax summary by
    // code (the distributor's summary goes by rate).
    const std::size_t expected = c.design == RegularDesign::distributor ? 1 : 2;
    for (int line = 0; line < 7; ++line) {
      const std::string code = std::to_string(10060000 + line);
      std::size_t found = 0;
      for (auto at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
        ++found;
      }
      EXPECT_EQ(found, expected) << code << " in " << where;
    }
  }
}

}  // namespace
}  // namespace morvane
