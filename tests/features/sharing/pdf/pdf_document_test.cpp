// The PDF layout layer as outside readers see it: page sizes (pdfinfo), a table's heading
// repeated on the next page and page numbers over all copies (pdftotext), the Indian-script
// faces embedded (pdffonts), a Devanagari conjunct shaped as an outside shaper shapes it
// (pdftoppm against hb-view), and barcodes that a scanner reads back (zbarimg).
#include "features/sharing/pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cmath>
#include <sstream>

#include "features/sharing/outside_tools.h"
#include "features/sharing/pdf/pdf_barcode.h"
#include "features/sharing/pdf/pdf_block_painter.h"
#include "features/sharing/pdf/pdf_text.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Documents are built from a few blocks, rendered to bytes and, for the most part, written to a
// temporary folder where command line programs read them back. The expectations then search the
// sizes, text, fonts or pixels that those programs report. One test compares the bytes of two
// renderings instead, and the later ones write no file at all: they call the barcode check
// directly, or measure text and table columns against a PDF writer held in memory. No state passes
// between tests, as each makes its own folder or writer.
PdfTextStyle style(double size = 10) {
  PdfTextStyle s;
  s.sizePt = size;
  return s;
}

// All blocks go into one section, so whatever does not fit on a page flows on under that section's
// own format and margins.
PdfDocument oneSection(PageFormat format, std::vector<PdfBlock> body) {
  PdfSection section;
  section.format = format;
  section.body = std::move(body);
  return PdfDocument{"Test", "Shop", {section}};
}

TEST(PdfDocument, PagesHaveTheSizesOfTheirPaperWithinHalfAPoint) {
  TemporaryFolder folder;
  struct Case {
    const char* name;
    PageFormat format;
    double width;
    // Empty for the roll, whose height comes from its content and is judged in the next test.
    std::optional<double> height;
  };
  // The expected sizes are millimetres turned into points, mm * 72 / 25.4: the roll's 72 mm give
  // 204.094 and the label's 100 by 150 mm give 283.465 by 425.197.
  const std::vector<Case> cases = {
      {"a4", PageFormat::a4(PageMargins::all(28)), 595.276, 841.89},
      {"a5", PageFormat::a5(PageMargins::all(20)), 419.528, 595.276},
      {"a4_landscape", PageFormat::a4().landscape(), 841.89, 595.276},
      {"roll", PageFormat::rollMm(72, PageMargins::all(6)), 204.094, std::nullopt},
      {"labels", PageFormat::sheetMm(100, 150, PageMargins::all(5)), 283.465, 425.197},
  };
  for (const Case& c : cases) {
    const auto pdf = writeFile(folder.path() / (std::string(c.name) + ".pdf"),
                               oneSection(c.format, {pdfText("Hello", style())}).render());
    const auto sizes = pageSizes(pdf);
    // This has to stop the test before sizes[0] is read: pageSizes returns an empty vector when
    // pdfinfo fails or prints no size line.
    ASSERT_EQ(sizes.size(), 1u) << c.name;
    EXPECT_NEAR(sizes[0].width, c.width, 0.5) << c.name;
    if (c.height) {
      EXPECT_NEAR(sizes[0].height, *c.height, 0.5) << c.name;
    }
  }
}

TEST(PdfDocument, ARollIsAsTallAsItsContent) {
  TemporaryFolder folder;
  // The number of lines is part of the file name, so the second roll does not overwrite the first.
  const auto rollOf = [&](int lines) {
    std::vector<PdfBlock> body;
    for (int i = 0; i < lines; ++i) body.push_back(pdfText("Line " + QString::number(i), style()));
    const auto pdf =
        writeFile(folder.path() / ("roll" + std::to_string(lines) + ".pdf"),
                  oneSection(PageFormat::rollMm(48, PageMargins::all(4)), body).render());
    return pageSizes(pdf);
  };
  const auto shortRoll = rollOf(3);
  const auto longRoll = rollOf(120);
  ASSERT_EQ(shortRoll.size(), 1u);
  ASSERT_EQ(longRoll.size(), 1u);
  // Three lines of 10 points and two margins of 4 must stay under 80 points, so a roll padded out
  // to some sheet height fails here.
  EXPECT_LT(shortRoll[0].height, 80);
  // 120 lines of 10-point text need more than 1200 points. That is taller than an A4 sheet, yet
  // the roll must still be a single page.
  EXPECT_GT(longRoll[0].height, 120 * 10);
}

TEST(PdfDocument, ALongTableRepeatsItsHeadingOnTheNextPage) {
  TemporaryFolder folder;
  std::vector<std::vector<QString>> rows;
  // A4 with margins of 28 leaves about 786 points of height. The 30-point title and the gap of 200
  // take their part of it first, so the sixty rows run over the foot of the first page.
  for (int i = 1; i <= 60; ++i) {
    rows.push_back({"Item number " + QString::number(i), QString::number(i * 10)});
  }
  PdfTable table =
      PdfTable::ofTexts({"Description", "Amount"}, rows, {PdfAlign::left, PdfAlign::right},
                        style(8).withBold(), style(8));
  table.headerFill = QColor(0xEE, 0xEE, 0xEE);
  table.grid = PdfLineStyle{};
  PdfTextStyle big = style(30);
  const auto pdf = writeFile(
      folder.path() / "table.pdf",
      oneSection(PageFormat::a4(PageMargins::all(28)), {pdfText("Report", big), pdfGap(200), table})
          .render());
  ASSERT_GE(pageSizes(pdf).size(), 2u);
  // The heading was given to the table once, so finding its words in the text of page 2 alone
  // shows that the layout painted it again there.
  const std::string second = pdfText(pdf, 2);
  EXPECT_NE(second.find("Description"), std::string::npos);
  EXPECT_NE(second.find("Amount"), std::string::npos);
  EXPECT_NE(second.find("Item number 60"), std::string::npos);
  // Every row is printed once.
  const std::string all = runCommand("pdftotext " + quoted(pdf) + " -").output;
  // The first and the last match are the same only if the text occurs once. Two failed searches
  // would be equal as well, which is why the row's presence is checked on page 2 beforehand.
  EXPECT_EQ(all.find("Item number 60"), all.rfind("Item number 60"));
  // The space after the 1 keeps "Item number 10" from matching. It is there to be found because
  // pdfText runs pdftotext with -layout, which fills the gap between columns with spaces.
  EXPECT_NE(pdfText(pdf, 1).find("Item number 1 "), std::string::npos);
}

// A table whose rows are made as its pages are laid out and painted prints as the same
// table held whole: the same pages, every row once and in order, and each row is made a
// few times at most whatever the table's length, so a long register costs time in step
// with its rows and the memory of a page.
TEST(PdfDocument, RowsMadeOnDemandPrintAsTheSameTableHeldWhole) {
  TemporaryFolder folder;
  constexpr std::size_t kRows = 1500;
  // Everything in a row follows from its index, so both tables get equal cells however often a row
  // is made. Index 100 gives "Bill 101", "Party 3" and "1125.50", as 100 % 13 is 9 and 9 * 125 is
  // 1125.
  const auto cellsOf = [](std::size_t i) {
    PdfTextStyle right = style(8);
    right.align = PdfAlign::right;
    return std::vector<PdfBlock>{pdfText("Bill " + QString::number(i + 1), style(8)),
                                 pdfText("Party " + QString::number(i % 97), style(8)),
                                 pdfText(QString::number((i % 13) * 125) + ".50", right)};
  };
  const auto tableOf = [&](bool onDemand, std::size_t* made) {
    PdfTable table;
    table.columns.assign(3, PdfTableColumn{});
    table.keepWordsWhole = true;
    table.grid = PdfLineStyle{};
    table.header.push_back(
        {pdfText("Number", style(8)), pdfText("Customer", style(8)), pdfText("Total", style(8))});
    if (onDemand) {
      // The source is called during render, after tableOf has returned. The pointer made is a
      // parameter of tableOf, so it must be captured by value; a reference to it would dangle.
      table.rowSource = PdfTable::RowSource{kRows, [cellsOf, made](std::size_t i) {
                                              ++*made;
                                              return cellsOf(i);
                                            }};
    } else {
      // Rows held in the table do not touch the counter, so made counts the work of the on-demand
      // table alone even though both tables get the same pointer.
      for (std::size_t i = 0; i < kRows; ++i) table.rows.push_back(cellsOf(i));
    }
    return table;
  };
  std::size_t made = 0;
  const auto write = [&](const char* name, bool onDemand) {
    return writeFile(folder.path() / name,
                     oneSection(PageFormat::a4(PageMargins::all(28)),
                                {pdfText("Register", style(14)), tableOf(onDemand, &made)})
                         .render());
  };
  const auto held = write("held.pdf", false);
  const auto onDemand = write("on_demand.pdf", true);

  const std::size_t pages = pageSizes(held).size();
  // The table must cross many page ends for the comparison to mean anything, since resuming a row
  // source at the top of a page is where rows could be lost or doubled.
  ASSERT_GT(pages, 10u);
  EXPECT_EQ(pageSizes(onDemand).size(), pages);
  const std::string text = runCommand("pdftotext -layout " + quoted(onDemand) + " -").output;
  // The comparison sits inside EXPECT_TRUE so that a failure prints one sentence; EXPECT_EQ would
  // print both texts in full.
  EXPECT_TRUE(text == runCommand("pdftotext -layout " + quoted(held) + " -").output)
      << "the texts of the two differ";
  std::size_t at = 0;
  for (std::size_t i = 1; i <= kRows; ++i) {
    const std::string bill = "Bill " + std::to_string(i) + " ";
    // The search goes on from the end of the previous match, so a bill printed out of order is not
    // found. The space that ends the pattern keeps "Bill 1 " from matching "Bill 10".
    const std::size_t found = text.find(bill, at);
    ASSERT_NE(found, std::string::npos) << bill;
    at = found + bill.size();
  }
  EXPECT_EQ(text.find("Bill " + std::to_string(kRows + 1) + " "), std::string::npos);
  // Fitting the columns (a few rounds), placing the rows and painting them.
  EXPECT_LE(made, 8 * kRows);
}

// A document that no text numbers the pages of is painted page by page as it is laid out:
// the same file as the one laid out whole before painting, over sections with running
// headings and feet, a heading left off the document's first page, a long table made on
// demand, a page break, a roll and a document without sections.
TEST(PdfDocument, PaintingEachPageAsItIsLaidOutMakesTheSameFile) {
  // ofTexts supplies the heading and the column alignment with no rows, and the source then
  // supplies the rows. Index 3 gives "Bill 3" and "111"; a count of 0 leaves a table with only its
  // heading.
  const auto rows = [](std::size_t count) {
    PdfTable table = PdfTable::ofTexts({"Bill", "Amount"}, {}, {PdfAlign::left, PdfAlign::right},
                                       style(8).withBold(), style(8));
    table.grid = PdfLineStyle{};
    table.trailingSpacePt = 6;
    table.rowSource = PdfTable::RowSource{count, [](std::size_t i) {
                                            return std::vector<PdfBlock>{
                                                pdfText("Bill " + QString::number(i), style(8)),
                                                pdfText(QString::number(i * 37), style(8))};
                                          }};
    return table;
  };
  PdfSection first;
  first.format = PageFormat::a4(PageMargins::all(28));
  first.heading = pdfText("Running heading", style(9));
  first.headingOnDocumentFirstPage = false;
  first.headingGapPt = 6;
  first.foot = pdfText("Thank you", style(9));
  first.footGapPt = 4;
  first.body = {pdfText("Report", style(20)),          pdfGap(12), rows(130), PdfPageBreak{},
                pdfText("After the break", style(10)), rows(0)};
  PdfSection second;
  second.format = PageFormat::rollMm(80, PageMargins::all(8));
  second.heading = pdfText("Second copy", style(9));
  second.headingOnDocumentFirstPage = false;  // only the document's first page goes without
  second.body = {rows(12)};
  // Two renderings may fall in different seconds, so the creation date is cut out before the bytes
  // are compared. Latin-1 maps each byte to one character and back, which lets the compressed
  // streams pass through the QString unchanged.
  const auto withoutDate = [](QByteArray pdf) {
    static const QRegularExpression made(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).replace(made, QString()).toLatin1();
  };
  // The loop variable is a copy because the elements of an initializer list are const, and
  // countsPages is changed below.
  for (PdfDocument document :
       {PdfDocument{"Test", "Shop", {first, second}}, PdfDocument{"Empty", "Shop", {}}}) {
    // This rendering comes first, while countsPages still has its default value; the second one
    // differs from it by that flag alone. No style in these documents sets pageNumbers, so no text
    // depends on the total.
    const QByteArray whole = document.render();
    document.countsPages = false;
    EXPECT_EQ(withoutDate(document.render()), withoutDate(whole)) << document.title.toStdString();
  }
}

TEST(PdfDocument, PageNumbersCountEveryCopy) {
  TemporaryFolder folder;
  PdfTextStyle numbers = style(8).withAlign(PdfAlign::right);
  // The flag belongs to the style: the foot below carries {page} and {pages}, and this marks its
  // text as one in which they are to be replaced.
  numbers.pageNumbers = true;
  PdfDocument document{"Bill INV-0001", "Shop", {}};
  // Each copy is a section of its own with a single page. The second foot must therefore read
  // "Page 2 of 2": numbering that began again with each section would give "Page 1 of 1" twice.
  for (const char* copy : {"ORIGINAL FOR RECIPIENT", "DUPLICATE FOR TRANSPORTER"}) {
    PdfSection section;
    section.format = PageFormat::a5(PageMargins::all(20));
    section.heading = pdfText(copy, style(9));
    section.headingGapPt = 6;
    section.foot = pdfText("Page {page} of {pages}", numbers);
    section.body = {pdfText("Body", style())};
    document.sections.push_back(section);
  }
  const auto pdf = writeFile(folder.path() / "copies.pdf", document.render());
  EXPECT_NE(pdfText(pdf, 1).find("Page 1 of 2"), std::string::npos);
  const std::string second = pdfText(pdf, 2);
  EXPECT_NE(second.find("Page 2 of 2"), std::string::npos);
  EXPECT_NE(second.find("DUPLICATE FOR TRANSPORTER"), std::string::npos);
  // The document's title has to arrive in the file's own information, where pdfinfo reads it; the
  // text of the pages is not searched here.
  const std::string info = runCommand("pdfinfo " + quoted(pdf)).output;
  EXPECT_NE(info.find("Bill INV-0001"), std::string::npos);
}

TEST(PdfDocument, IndianScriptNamesEmbedTheirNotoFaces) {
  TemporaryFolder folder;
  // The first line mixes Latin and Devanagari letters, so one text has to be split over two faces.
  // The Bengali name is bold, and the search below matches its face by the start of the name,
  // whatever the weight.
  const auto pdf = writeFile(folder.path() / "names.pdf",
                             oneSection(PageFormat::a4(PageMargins::all(28)),
                                        {pdfText(QString::fromUtf8("Bill to: राम कुमार"), style()),
                                         pdfText(QString::fromUtf8("ભાવેશ પટેલ"), style()),
                                         pdfText(QString::fromUtf8("সুমন দাস"), style().withBold())})
                                 .render());
  const std::string fonts = runCommand("pdffonts " + quoted(pdf)).output;
  for (const char* face :
       {"NotoSans-Regular", "NotoSansDevanagari", "NotoSansGujarati", "NotoSansBengali"}) {
    EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
  }
  // Every face is embedded, none left to the reader's computer: the "emb" column.
  std::istringstream lines(fonts);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Noto") == std::string::npos) continue;
    // The pattern relies on the fixed columns of pdffonts: "Identity-H" is padded to its column's
    // width, which leaves seven spaces before the "yes" of the next column.
    EXPECT_NE(line.find("Identity-H       yes"), std::string::npos) << line;
  }
}

// The dark pixels of an image cropped to their bounding box.
QImage inkOf(const QImage& source) {
  const QImage gray = source.convertToFormat(QImage::Format_Grayscale8);
  // The box starts inside out, so the first dark pixel sets all four sides. With dark columns from
  // 3 to 7, left ends as 3, right as 7 and the crop is 5 wide.
  int left = gray.width(), top = gray.height(), right = -1, bottom = -1;
  for (int y = 0; y < gray.height(); ++y) {
    for (int x = 0; x < gray.width(); ++x) {
      if (qGray(gray.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // No dark pixel was found, or the image did not load and has no pixels. Both give a null image,
  // which the caller asserts against before comparing.
  if (right < 0) return {};
  return gray.copy(left, top, right - left + 1, bottom - top + 1);
}

TEST(PdfDocument, ADevanagariConjunctIsShapedAsAnOutsideShaperShapesIt) {
  TemporaryFolder folder;
  const QString word = QString::fromUtf8("क्षत्रिय");
  const auto pdf = writeFile(
      folder.path() / "conjunct.pdf",
      // 30 points are 40 pixels: the word starts on a whole pixel, as
      // the outside shaper's does.
      oneSection(PageFormat::a5(PageMargins::all(30)), {pdfText(word, style(24))}).render());
  // With -singlefile the output is named ours.png, without a page number, which is the name loaded
  // below.
  ASSERT_EQ(runCommand("pdftoppm -r 96 -png -singlefile " + quoted(pdf) + " " +
                       quoted(folder.path() / "ours"))
                .exitCode,
            0);
  const std::string font = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
  // 24 points at 96 dots per inch are 32 pixels.
  ASSERT_EQ(runCommand("hb-view --font-size=32 --margin=10 --output-format=png -o " +
                       quoted(folder.path() / "theirs.png") + " '" + font + "' '" +
                       word.toStdString() + "'")
                .exitCode,
            0);
  // Cropping to the ink takes away the page's margin of 30 points and the margin of 10 given to
  // hb-view, so only the shapes are compared.
  const QImage ours = inkOf(QImage(QString::fromStdString((folder.path() / "ours.png").string())));
  const QImage theirs =
      inkOf(QImage(QString::fromStdString((folder.path() / "theirs.png").string())));
  ASSERT_FALSE(ours.isNull());
  ASSERT_FALSE(theirs.isNull());
  EXPECT_LE(std::abs(ours.width() - theirs.width()), 2);
  EXPECT_LE(std::abs(ours.height() - theirs.height()), 2);
  const int width = std::max(ours.width(), theirs.width());
  const int height = std::max(ours.height(), theirs.height());
  // Points outside an image count as light. This lets crops of slightly different size, and the
  // shifted alignments below, be compared without reading beyond a bitmap.
  const auto dark = [](const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
  };
  // The two crops may differ by a pixel at an edge; the best of the nearby alignments counts.
  int equal = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int same = 0;
      for (int y = 0; y < height; ++y) {
        // Each comparison adds 0 or 1, and light on light counts as agreement just as dark on dark
        // does.
        for (int x = 0; x < width; ++x) same += dark(ours, x, y) == dark(theirs, x + dx, y + dy);
      }
      equal = std::max(equal, same);
    }
  }
  // The share is taken of the larger common box: at 100 by 40 pixels, at least 3800 of the 4000
  // must agree.
  EXPECT_GE(equal, 0.95 * width * height)
      << equal << " of " << width * height << " " << ours.width() << "x" << ours.height() << " "
      << theirs.width() << "x" << theirs.height();
}

TEST(PdfDocument, BarcodesAreReadBackToTheirExactTexts) {
  TemporaryFolder folder;
  const std::string upi = "upi://pay?pa=shop@okbank&pn=Shop&am=118.00&cu=INR";
  const auto pdf = writeFile(
      folder.path() / "codes.pdf",
      oneSection(PageFormat::a4(PageMargins::all(40)),
                 {PdfBarcode{BarcodeKind::qr, upi, 120, 120, false, PdfAlign::left}, pdfGap(40),
                  PdfBarcode{BarcodeKind::ean13, "8901234567890", 160, 70, true, PdfAlign::left},
                  pdfGap(40),
                  PdfBarcode{BarcodeKind::code128, "INV-A-0042", 180, 50, true, PdfAlign::center}})
          .render());
  // At 200 dots per inch the QR code's 120 points become about 333 pixels, which leaves its
  // modules several pixels wide for the scanner.
  ASSERT_EQ(runCommand("pdftoppm -r 200 -png -singlefile " + quoted(pdf) + " " +
                       quoted(folder.path() / "codes"))
                .exitCode,
            0);
  const std::string read = runCommand("zbarimg -q " + quoted(folder.path() / "codes.png")).output;
  // zbarimg prints a line for each code, its kind, a colon and the text. Including the line end in
  // the pattern rules out a longer text, and searching leaves the order of the lines open.
  EXPECT_NE(read.find("QR-Code:" + upi + "\n"), std::string::npos) << read;
  EXPECT_NE(read.find("EAN-13:8901234567890\n"), std::string::npos) << read;
  EXPECT_NE(read.find("CODE-128:INV-A-0042\n"), std::string::npos) << read;
}

TEST(PdfBarcode, TextsThatCannotBeEncodedFail) {
  // The last digit is a wrong check digit. For 890123456789 the digits in odd places add up to 28
  // and those in even places to 34; 28 + 3 * 34 is 130, so the check digit is 0, as in the code
  // scanned above, and not 7.
  EXPECT_THROW(PdfBarcodePainter::check({BarcodeKind::ean13, "8901234567897", 100, 50}),
               BarcodeError);
  EXPECT_THROW(PdfBarcodePainter::check({BarcodeKind::ean13, "12345", 100, 50}), BarcodeError);
  EXPECT_THROW(PdfBarcodePainter::check({BarcodeKind::code128, "", 100, 50}), BarcodeError);
  EXPECT_NO_THROW(PdfBarcodePainter::check({BarcodeKind::code128, "ABC-123", 100, 50}));
}

// Measuring text needs a paint device, so the fixture keeps a PDF writer over a buffer in memory
// and no file is made. 720 dots per inch are 10 dots to a point, the number that layout passes
// along with the writer.
class PdfTextLayoutTest : public ::testing::Test {
 protected:
  PdfTextLayoutTest() : buffer_(&bytes_), writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(720);
  }
  PdfTextLayout layout(const QString& text, const PdfTextStyle& s, double width) {
    return PdfTextLayout(text, s, width, &writer_, 10);
  }
  // The order of these three matters: members are destroyed in reverse, so the writer goes before
  // the buffer it writes to, and the buffer before its bytes.
  QByteArray bytes_;
  QBuffer buffer_;
  QPdfWriter writer_;
};

TEST_F(PdfTextLayoutTest, LongTextWrapsUpToItsMaximumLines) {
  const QString text = QString("word ").repeated(60);
  EXPECT_GT(layout(text, style(), 100).lineCount(), 5);
  PdfTextStyle two = style();
  two.maxLines = 2;
  const PdfTextLayout cut = layout(text, two, 100);
  EXPECT_EQ(cut.lineCount(), 2);
  // "word word" fits on one line within 100 points, so twice its height is the height of two
  // lines. The cut text must take up no room for the lines it dropped.
  EXPECT_NEAR(cut.heightPt(), layout("word word", style(), 100).heightPt() * 2, 0.5);
  PdfTextStyle single = style();
  // Without wrapping the 60 words stay on one line, far wider than the 100 points given.
  single.wrap = false;
  EXPECT_EQ(layout(text, single, 100).lineCount(), 1);
  EXPECT_EQ(layout("one\ntwo\nthree", style(), 100).lineCount(), 3);
}

TEST_F(PdfTextLayoutTest, ShrinkToFitMakesOneLineSmallerUntilItFits) {
  PdfTextStyle shrink = style(20);
  shrink.shrinkToFit = true;
  const PdfTextLayout fitted = layout("A VERY LONG SHOP NAME PRIVATE LIMITED", shrink, 120);
  EXPECT_EQ(fitted.lineCount(), 1);
  EXPECT_LT(fitted.sizePt(), 20);
  // The hundredth of a point allows for rounding in the fitted size.
  EXPECT_LE(fitted.naturalWidthPt(), 120.01);
  // A text that fits already keeps exactly its 20 points: the style permits shrinking and does not
  // force it.
  EXPECT_EQ(layout("SHORT", shrink, 120).sizePt(), 20);
}

TEST_F(PdfTextLayoutTest, LetterSpacingWidensTheLine) {
  PdfTextStyle spaced = style();
  spaced.letterSpacingPt = 2;
  // Five letters at 2 points each widen the line by 10, so the space after the last letter counts
  // too. Spacing only the four gaps would give 8, outside the tolerance of 1.
  EXPECT_NEAR(PdfTextLayout::singleLineWidthPt("ABCDE", spaced, &writer_, 10) -
                  PdfTextLayout::singleLineWidthPt("ABCDE", style(), &writer_, 10),
              10, 1.0);
}

// A table that keeps its words whole: each column at least as wide as its widest word,
// and its text made smaller when the paper is too narrow even for that. Measured on a
// writer of the document's resolution, as the layout measures.
TEST(PdfTableFit, ColumnsHoldTheirWidestWordAndTheTextShrinksWhenTheyCannot) {
  QByteArray scratch;
  QBuffer buffer(&scratch);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(720);
  const PdfBlockPainter painter(&writer, 10);
  const auto tableOf = [](std::vector<double> flex, std::vector<QString> cells) {
    PdfTable table;
    table.keepWordsWhole = true;
    table.paddingPt = 2;
    std::vector<PdfBlock> row;
    // flex sets the number of columns and cells is read by the same index, so cells must be at
    // least as long as flex.
    for (std::size_t i = 0; i < flex.size(); ++i) {
      table.columns.push_back(PdfTableColumn{0, flex[i]});
      row.push_back(pdfText(cells[i], style(9)));
    }
    table.rows.push_back(std::move(row));
    return table;
  };
  const auto needs = [&](const QString& word, double scale) {
    // The 4 is the table's padding of 2 points on each side of the cell.
    return PdfTextLayout::singleLineWidthPt(word, style(9 * scale), &writer, 10) + 4;
  };

  // A wide name column gives the figures the room they need; the name then wraps.
  const PdfTable roomy =
      tableOf({8, 1, 1}, {"Aashirvaad whole wheat atta", "₹1,250.00", "₹10,325.00"});
  // By their shares of 8, 1 and 1 alone the columns would be 160, 20 and 20 points wide, too
  // narrow for the figures; the fit has to move width over from the name without touching the text
  // size.
  const PdfBlockPainter::TableFit fit = painter.fit(roomy, 200);
  EXPECT_EQ(fit.textScale, 1);
  EXPECT_GE(fit.widths[1], needs("₹1,250.00", 1));
  EXPECT_GE(fit.widths[2], needs("₹10,325.00", 1));
  // Widening the figures must be paid for by the name column: the three still fill exactly the 200
  // points given.
  EXPECT_NEAR(fit.widths[0] + fit.widths[1] + fit.widths[2], 200, 1e-6);
  EXPECT_GE(fit.widths[0], needs("Aashirvaad", 1));

  // Five figures in 150 points cannot all stand at 9 points: the text shrinks until they do.
  const PdfTable cramped = tableOf(
      {1, 1, 1, 1, 1}, {"1,23,450.00", "2,34,560.00", "3,45,670.00", "4,56,780.00", "5,67,890.00"});
  // An equal share is 30 points, and 26 after padding, for a figure of eleven characters.
  const PdfBlockPainter::TableFit small = painter.fit(cramped, 150);
  EXPECT_LT(small.textScale, 1);
  EXPECT_GE(small.textScale, 0.5);
  for (std::size_t i = 0; i < 5; ++i) {
    // One figure stands for all five, as they have the same number of characters. The half point
    // allows for rounding in the shrunk size.
    EXPECT_GE(small.widths[i] + 0.5, needs("5,67,890.00", small.textScale)) << i;
  }
  // And every row is measured at that size: one line each.
  EXPECT_NEAR(painter.rowHeight(cramped, cramped.rows[0], small),
              painter.height(pdfText("1", style(9 * small.textScale)), 100) + 4, 0.5);
}

}  // namespace
}  // namespace morvane
