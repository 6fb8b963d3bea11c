// Price stickers as outside readers see them: page counts and sizes (pdfinfo), where the
// first sticker of a started sheet lands and that nothing is drawn outside the label boxes
// (pdftoppm pixels), the label texts (pdftotext) and every barcode scanned back (zbarimg).
#include "features/sharing/stickers/sticker_pdf.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <regex>
#include <string>

#include "features/sharing/outside_tools.h"
#include "features/sharing/stickers/sticker_label.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Checks layouts, barcode sizes and measures as values, then builds sticker PDFs and inspects them
// with outside programs. For the sheet tests renderPage turns a page into an image, a4x65Box gives
// the pixels where a label belongs, and inked tells whether anything was drawn there. The box
// figures are written out here and not read from StickerLayout, so an error in the layout cannot
// hide itself. The resolution passed to renderPage and a4x65Box must be the same, or the boxes
// miss the labels.
Sticker plain(const std::string& name, std::optional<std::string> barcode = std::nullopt) {
  Sticker s;
  s.name = name;
  s.pricePaise = 12'500;
  s.barcode = std::move(barcode);
  return s;
}

// Page `page` (from 1) rendered to a grey image at dpi.
QImage renderPage(const std::filesystem::path& pdf, int page, int dpi) {
  // The image lands beside the PDF as page<N>.png; -singlefile keeps pdftoppm from adding its own
  // page number to the name. Rendering the same page number of another PDF in that folder replaces
  // it.
  const auto base = pdf.parent_path() / ("page" + std::to_string(page));
  const auto result = runCommand("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile -f " +
                                 std::to_string(page) + " -l " + std::to_string(page) + " " +
                                 quoted(pdf) + " " + quoted(base));
  EXPECT_EQ(result.exitCode, 0);
  // A PNG that cannot be read gives a null image, which callers can test with isNull.
  return QImage(QString::fromStdString(base.string() + ".png"));
}

// inked treats right and bottom as exclusive, so a box starting at 0 and ending at the image's
// width covers the full width.
struct BoxPx {
  int left, top, right, bottom;
};

// The pixel box of the label at column c, row r of an a4x65 sheet.
BoxPx a4x65Box(int c, int r, int dpi) {
  const auto px = [dpi](double mm) { return mm / 25.4 * dpi; };
  // Columns are 38.1 mm wide with 2.5 mm between them, so column 4 starts at 4.7 + 4 × 40.6 =
  // 167.1 mm. Rows follow each other without a gap.
  const double left = 4.7 + c * (2.5 + 38.1);
  const double top = 10.7 + r * 21.2;
  // Edges are rounded outwards, so a label's own ink never falls outside its box through rounding:
  // at 100 dpi column 4 runs from 657.9 to 807.9 and the box from 657 to 808.
  return {static_cast<int>(std::floor(px(left))), static_cast<int>(std::floor(px(top))),
          static_cast<int>(std::ceil(px(left + 38.1))),
          static_cast<int>(std::ceil(px(top + 21.2)))};
}

// Grey runs from 0 for black to 255 for white; the limit of 200 leaves out faint pixels at
// smoothed edges.
bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 200; }

// Whether anything is drawn in the box, and whether anything is drawn outside all boxes.
bool inked(const QImage& image, const BoxPx& box) {
  // The box is clamped to the image because QImage must not be asked for a pixel outside it.
  for (int y = std::max(0, box.top); y < std::min(image.height(), box.bottom); ++y) {
    for (int x = std::max(0, box.left); x < std::min(image.width(), box.right); ++x) {
      if (dark(image, x, y)) return true;
    }
  }
  return false;
}

TEST(StickerLayout, FromGivesTheFixedStockCustomSizesOrA4x65) {
  EXPECT_EQ(StickerLayout::from("roll2x50x25").width, 50);
  EXPECT_EQ(StickerLayout::from("roll2x50x25").columns, 2);
  EXPECT_EQ(StickerLayout::from("a4x24").rows, 8);
  // Custom sides are held between 10 and 200 mm: 5 is raised to 10 and 300 lowered to 200.
  const StickerLayout clamped = StickerLayout::from("custom", 5, 300);
  EXPECT_EQ(clamped.id, "custom");
  EXPECT_EQ(clamped.width, 10);
  EXPECT_EQ(clamped.height, 200);
  EXPECT_EQ(clamped.columns * clamped.rows, 1);
  // A custom label needs both width and height; with either missing the default sheet is used.
  EXPECT_EQ(StickerLayout::from("custom", 40).id, "a4x65");
  EXPECT_EQ(StickerLayout::from("custom", std::nullopt, 40).id, "a4x65");
  EXPECT_EQ(StickerLayout::from("nonsense").id, "a4x65");
  EXPECT_EQ(StickerLayout::fixed().size(), 10u);
}

TEST(StickerLayout, PageFormatIsA4ForSheetsAndOneRowOfLabelsForRolls) {
  const PageFormat sheet = StickerLayout::from("a4x24").pageFormat();
  EXPECT_NEAR(sheet.widthPt, 595.28, 0.01);
  EXPECT_NEAR(*sheet.heightPt, 841.89, 0.01);
  const PageFormat roll = StickerLayout::from("roll2x38x25").pageFormat();
  // Two labels of 38 mm and a 2 mm gap make 78 mm. The page is one label high and has no margins,
  // so each page is one row of the roll.
  EXPECT_NEAR(roll.widthPt, PageFormat::mm(78), 1e-9);
  EXPECT_NEAR(*roll.heightPt, PageFormat::mm(25), 1e-9);
  EXPECT_EQ(roll.margins, PageMargins{});
}

TEST(BarcodeSize, FromReadsTheNameAndFallsBackToMedium) {
  EXPECT_EQ(BarcodeSize::from("small"), BarcodeSize::small);
  EXPECT_EQ(BarcodeSize::from("large"), BarcodeSize::large);
  EXPECT_EQ(BarcodeSize::from("huge"), BarcodeSize::medium);
  EXPECT_EQ(BarcodeSize::from(std::nullopt), BarcodeSize::medium);
  // Only the order and the upper limit of 1 are fixed here, so the fractions themselves can be
  // tuned without changing this test.
  EXPECT_LT(BarcodeSize(BarcodeSize::small).fraction(), BarcodeSize().fraction());
  EXPECT_LT(BarcodeSize().fraction(), BarcodeSize(BarcodeSize::large).fraction());
  EXPECT_LE(BarcodeSize(BarcodeSize::large).fraction(), 1.0);
}

TEST(StickerMeasures, ScaleAndPaddingFollowTheLabelSize) {
  const StickerMeasures jewel = StickerMeasures::of(StickerLayout::from("jewel30x12"));
  EXPECT_DOUBLE_EQ(jewel.scale, 0.55);
  EXPECT_TRUE(jewel.tiny);
  EXPECT_DOUBLE_EQ(jewel.paddingMm, 0.8);
  const StickerMeasures roll = StickerMeasures::of(StickerLayout::from("roll38x25"));
  EXPECT_DOUBLE_EQ(roll.scale, 1);
  EXPECT_FALSE(roll.tiny);
  EXPECT_DOUBLE_EQ(roll.paddingMm, 1.5);
  // Both sides are over five times those of the 38 by 25 mm label, which has scale 1, yet the
  // scale stops at 3.
  EXPECT_DOUBLE_EQ(StickerMeasures::of(StickerLayout::custom(200, 200)).scale, 3);
}

TEST(StickerPdf, StartSkipsPositionsOnSheetsOnly) {
  struct Case {
    const char* layout;
    int start;
    int skipped;
  };
  // start counts from 1, so 10 skips 9 and both 0 and 1 skip none. On a sheet of 65 a start of 100
  // is cut to 64 skipped, which leaves the last position usable. Rolls have no started sheet and
  // skip nothing.
  for (const Case& c :
       {Case{"a4x65", 10, 9}, Case{"a4x65", 0, 0}, Case{"a4x65", 1, 0}, Case{"a4x65", 100, 64},
        Case{"roll2x38x25", 5, 0}, Case{"roll38x25", 3, 0}}) {
    EXPECT_EQ(StickerPdf::skipped(StickerLayout::from(c.layout), c.start), c.skipped)
        << c.layout << " " << c.start;
  }
}

TEST(StickerPdf, AStartedSheetPutsTheFirstStickerInRowTwoColumnFive) {
  TemporaryFolder folder;
  const auto pdf = writeFile(folder.path() / "started.pdf",
                             StickerPdf::build({plain("Tea", "8901234567890")}, BarcodeSize(),
                                               StickerLayout::from("a4x65"), std::nullopt, 10));
  const QImage page = renderPage(pdf, 1, 100);
  ASSERT_FALSE(page.isNull());
  for (int r = 0; r < 13; ++r) {
    for (int c = 0; c < 5; ++c) {
      // Nine skipped positions put the sticker at index 9 = 1 × 5 + 4, so row 1, column 4 counted
      // from zero. All 65 boxes are compared, which also catches ink in a wrong place.
      EXPECT_EQ(inked(page, a4x65Box(c, r, 100)), r == 1 && c == 4) << "row " << r << " col " << c;
    }
  }
}

TEST(StickerPdf, SixtySixStickersOnA4x65MakeTwoPagesTheSecondWithOneAtTopLeft) {
  TemporaryFolder folder;
  std::vector<Sticker> stickers;
  // Names run from "Item 0" to "Item 65", so the one sticker left for page 2 is "Item 65".
  for (int i = 0; i < 66; ++i) stickers.push_back(plain("Item " + std::to_string(i)));
  const auto pdf =
      writeFile(folder.path() / "two.pdf",
                StickerPdf::build(stickers, BarcodeSize(), StickerLayout::from("a4x65")));
  const auto sizes = pageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[1].width, 595.28, 0.5);
  EXPECT_NEAR(sizes[1].height, 841.89, 0.5);
  const QImage second = renderPage(pdf, 2, 60);
  EXPECT_TRUE(inked(second, a4x65Box(0, 0, 60)));
  // The boxes to the right of and below the first are the next places a further sticker, or a
  // wrongly filled column, would show.
  EXPECT_FALSE(inked(second, a4x65Box(1, 0, 60)));
  EXPECT_FALSE(inked(second, a4x65Box(0, 1, 60)));
  EXPECT_NE(pdfText(pdf, 2).find("Item 65"), std::string::npos);
}

TEST(StickerPdf, RollPagesAreOneRowOfLabelsAndIgnoreStart) {
  TemporaryFolder folder;
  // Three labels in two columns need two pages. If the start of 5 counted, four skipped places
  // would push the total to four pages.
  const auto pdf =
      writeFile(folder.path() / "roll.pdf",
                StickerPdf::build({plain("One"), plain("Two"), plain("Three")}, BarcodeSize(),
                                  StickerLayout::from("roll2x50x25"), std::nullopt, 5));
  const auto sizes = pageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  for (const PageSize& size : sizes) {
    // Two labels of 50 mm and the 2 mm gap make 102 mm.
    EXPECT_NEAR(size.width, PageFormat::mm(102), 0.5);
    EXPECT_NEAR(size.height, PageFormat::mm(25), 0.5);
  }
  EXPECT_NE(pdfText(pdf, 1).find("One"), std::string::npos);
  EXPECT_NE(pdfText(pdf, 1).find("Two"), std::string::npos);
  EXPECT_NE(pdfText(pdf, 2).find("Three"), std::string::npos);
  // The odd sticker leaves the right half of the last page empty.
  const QImage last = renderPage(pdf, 2, 100);
  // The right label starts after 50 mm of label and 2 mm of gap: 52 / 25.4 × 100 = 204.7, rounded
  // up to pixel 205.
  const int half = static_cast<int>(std::ceil(52 / 25.4 * 100));
  EXPECT_TRUE(inked(last, {0, 0, half - 4, last.height()}));
  EXPECT_FALSE(inked(last, {half, 0, last.width(), last.height()}));
}

TEST(StickerLabel, OnlyAValidEan13IsDrawnAsEan13) {
  // The check digit decides: 28 + 3 × 34 = 130 needs a final 0, so the same code ending in 1 is
  // drawn as Code 128. So is one of twelve digits, which is too short.
  EXPECT_EQ(StickerLabel::symbology("8901234567890"), BarcodeKind::ean13);
  EXPECT_EQ(StickerLabel::symbology("8901234567891"), BarcodeKind::code128);
  EXPECT_EQ(StickerLabel::symbology("890123456789"), BarcodeKind::code128);
  EXPECT_EQ(StickerLabel::symbology("ABC-123"), BarcodeKind::code128);
}

TEST(StickerPdf, EveryBarcodeOfASheetScansAt600DpiWithABadEanAsCode128) {
  TemporaryFolder folder;
  const auto pdf = writeFile(
      folder.path() / "codes.pdf",
      StickerPdf::build({plain("Good", "8901234567890"), plain("Bad check", "8901234567891"),
                         plain("Own code", "SKU-0042"), plain("Short", "12345")},
                        BarcodeSize(), StickerLayout::from("a4x65"), std::string("Shop")));
  ASSERT_EQ(runCommand("pdftoppm -r 600 -gray -png -singlefile " + quoted(pdf) + " " +
                       quoted(folder.path() / "codes"))
                .exitCode,
            0);
  // zbarimg prints one line for each barcode, type before content. The line break in the expected
  // texts makes sure the content ends there.
  const std::string read = runCommand("zbarimg -q " + quoted(folder.path() / "codes.png")).output;
  for (const char* expected : {"EAN-13:8901234567890\n", "CODE-128:8901234567891\n",
                               "CODE-128:SKU-0042\n", "CODE-128:12345\n"}) {
    EXPECT_NE(read.find(expected), std::string::npos) << expected << " in " << read;
  }
}

TEST(StickerPdf, AOneLineNameThatDoesNotFitIsCutAtItsEnd) {
  TemporaryFolder folder;
  const auto pdf = writeFile(
      folder.path() / "long.pdf",
      StickerPdf::build({plain("Aashirvaad Whole Wheat Atta 10kg Premium", "8901234567890")},
                        BarcodeSize(), StickerLayout::from("a4x65")));
  const std::string text = pdfText(pdf, 1);
  EXPECT_NE(text.find("Aashirvaad"), std::string::npos) << text;
  // The name is shortened with an ellipsis: its first word stays and its last must be gone.
  EXPECT_NE(text.find("…"), std::string::npos) << text;
  EXPECT_EQ(text.find("Premium"), std::string::npos) << text;
}

TEST(StickerPdf, NoStickersGiveNoFileButAStartedSheetStillGetsItsPage) {
  // Without stickers or skipped positions there is no page to draw, so the result is empty bytes
  // and not an empty document.
  EXPECT_TRUE(StickerPdf::build({}, BarcodeSize(), StickerLayout::from("roll50x25")).isEmpty());
  EXPECT_TRUE(StickerPdf::build({}, BarcodeSize(), StickerLayout::from("a4x65")).isEmpty());
  TemporaryFolder folder;
  const auto started = writeFile(
      folder.path() / "started.pdf",
      StickerPdf::build({}, BarcodeSize(), StickerLayout::from("a4x65"), std::nullopt, 3));
  // Starting at 3 skips two positions, and those alone are enough to produce the page.
  EXPECT_EQ(pageSizes(started).size(), 1u);
}

TEST(StickerPdf, TheDigitsOfADesignedTagKeepClearOfItsFirstLine) {
  TemporaryFolder folder;
  Sticker tag = plain("Hidden", "8901234567890");
  tag.header = "Festive sale";
  tag.lines = std::vector<std::string>{"Cotton kurta", "Size M"};
  const auto pdf =
      writeFile(folder.path() / "tag.pdf",
                StickerPdf::build({tag}, BarcodeSize(), StickerLayout::from("tag50x75")));
  // The boxes pdftotext gives the words, their fonts' full height: top and bottom.
  const std::string words = runCommand("pdftotext -bbox " + quoted(pdf) + " -").output;
  const auto box = [&](const std::string& word) {
    // Captures the top and bottom of a word from pdftotext's attributes, which come in the order
    // xMin, yMin, xMax, yMax. The word goes into the pattern as it is, so it must hold no regex
    // characters.
    const std::regex tag(R"re(yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">)re" + word + "<");
    std::smatch m;
    // -1 marks a word that was not found; the asserts below require a top above 0 and so stop
    // before comparing it.
    if (!std::regex_search(words, m, tag)) return std::pair<double, double>{-1, -1};
    return std::pair<double, double>{std::stod(m[1]), std::stod(m[2])};
  };
  // The digits under an EAN-13 are printed in groups, 8, 901234 and 567890, so the middle group is
  // looked up as a word of its own.
  const auto digits = box("901234");
  const auto line = box("Cotton");
  ASSERT_GT(digits.first, 0) << words;
  ASSERT_GT(line.first, 0) << words;
  // These coordinates grow downwards, so the digits' bottom must be less than the top of the line
  // below them.
  EXPECT_LT(digits.second, line.first);
}

TEST(StickerPdf, NothingIsDrawnOutsideTheLabelBoxesOfAFullSheet) {
  TemporaryFolder folder;
  std::vector<Sticker> stickers;
  // Exactly 65 labels fill the sheet, so each box is put under the same strain, the outer ones
  // included.
  for (int i = 0; i < 65; ++i) {
    Sticker s = plain("A very long product name that cannot fit on two lines of a small label " +
                          std::to_string(i),
                      "8901234567890");
    // MRP and price are both long and differ, so both are printed; equal amounts would leave only
    // one.
    s.mrpPaise = 99'999'999;
    s.pricePaise = 88'888'888;
    stickers.push_back(s);
  }
  const auto pdf = writeFile(
      folder.path() / "full.pdf",
      StickerPdf::build(stickers, BarcodeSize(BarcodeSize::large), StickerLayout::from("a4x65"),
                        std::string("A shop name far too long for one small label line")));
  const int dpi = 150;
  const QImage page = renderPage(pdf, 1, dpi);
  ASSERT_FALSE(page.isNull());
  std::vector<BoxPx> boxes;
  for (int r = 0; r < 13; ++r) {
    for (int c = 0; c < 5; ++c) boxes.push_back(a4x65Box(c, r, dpi));
  }
  int outside = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      // One pixel of slack around each box allows for smoothed edges.
      const bool inBox = std::any_of(boxes.begin(), boxes.end(), [&](const BoxPx& b) {
        return x >= b.left - 1 && x <= b.right && y >= b.top - 1 && y <= b.bottom;
      });
      // Stricter than dark: with a limit of 250 even a pale grey pixel outside the boxes counts.
      if (!inBox && qGray(page.pixel(x, y)) < 250) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  // Index 64 is row 12, column 4, the last label. Ink there shows the sheet was filled, so the
  // count of zero does not come from a blank page.
  EXPECT_TRUE(inked(page, boxes[64]));
}

TEST(StickerPdf, LabelTextsFollowTheStickerAndTheStock) {
  TemporaryFolder folder;
  Sticker atMrp = plain("At MRP");
  // Equal to the price of 12,500 that plain sets, so only the MRP is printed; the second sticker's
  // 15,000 is above it and both amounts appear.
  atMrp.mrpPaise = 12'500;
  Sticker belowMrp = plain("Cheaper pack");
  belowMrp.mrpPaise = 15'000;
  Sticker designedLabel = plain("Hidden name", "8901234567890");
  designedLabel.header = "Festive sale";
  // The blank line in the middle must not stop the one after it from being printed.
  designedLabel.lines = std::vector<std::string>{"Line one", "   ", "Line three"};

  // This roll has one label on a page, so page numbers follow the order of the stickers.
  const auto roll =
      writeFile(folder.path() / "roll.pdf",
                StickerPdf::build({atMrp, belowMrp, designedLabel}, BarcodeSize(),
                                  StickerLayout::from("roll50x25"), std::string("Corner Shop")));
  const std::string first = pdfText(roll, 1);
  EXPECT_NE(first.find("Corner Shop"), std::string::npos) << first;
  EXPECT_NE(first.find("MRP ₹125.00"), std::string::npos) << first;
  EXPECT_EQ(first.find("Price"), std::string::npos) << first;
  const std::string second = pdfText(roll, 2);
  EXPECT_NE(second.find("MRP ₹150.00"), std::string::npos) << second;
  EXPECT_NE(second.find("Price ₹125.00"), std::string::npos) << second;
  const std::string third = pdfText(roll, 3);
  EXPECT_NE(third.find("Festive sale"), std::string::npos) << third;
  EXPECT_NE(third.find("Line one"), std::string::npos) << third;
  EXPECT_NE(third.find("Line three"), std::string::npos) << third;
  // A header and lines of its own replace both the product name and the shop name.
  EXPECT_EQ(third.find("Hidden name"), std::string::npos) << third;
  EXPECT_EQ(third.find("Corner Shop"), std::string::npos) << third;

  // The same sticker that showed "MRP" and "Price" on the roll keeps its amount on this tiny label
  // but loses both words and the shop name.
  const auto jewel =
      writeFile(folder.path() / "jewel.pdf",
                StickerPdf::build({belowMrp}, BarcodeSize(), StickerLayout::from("jewel30x12"),
                                  std::string("Corner Shop")));
  const std::string tiny = pdfText(jewel, 1);
  EXPECT_NE(tiny.find("₹150.00"), std::string::npos) << tiny;
  EXPECT_EQ(tiny.find("MRP"), std::string::npos) << tiny;
  EXPECT_EQ(tiny.find("Price"), std::string::npos) << tiny;
  EXPECT_EQ(tiny.find("Corner Shop"), std::string::npos) << tiny;
}

}  // namespace
}  // namespace morvane
