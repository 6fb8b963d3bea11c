/*
 * Checks how workbook sheets are turned into CSV text and into a PDF. In each sheet the rows
 * before the first empty row are its title block, the next row holds the headings and the rest is
 * the body; the tests build their sheets in that shape or leave the empty row out on purpose. CSV
 * is compared as whole text, with a golden file or a literal, while a PDF is written to a
 * temporary folder and read back as page sizes and text.
 */
#include "features/reports/sheet_exports.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "features/reports/golden_files.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using Row = std::vector<std::optional<XlsxCell>>;

XlsxCell text(std::string t) { return XlsxText{std::move(t)}; }
// The second field marks the number as money, which gives it two decimals; number() leaves the
// mark off.
XlsxCell rupees(double r) { return XlsxNumber{r, true}; }
XlsxCell number(std::variant<std::int64_t, double> v) { return XlsxNumber{v}; }

TEST(SheetExports, TwoSheetsMakeOneCsv) {
  // The second sheet's name holds a comma, which would split a CSV field unless quoted, and the
  // notes include texts that begin with a minus, one numeric and one not.
  const std::vector<XlsxSheet> sheets = {
      {"Sales",
       {Row{text("Sales workbook")}, Row{text("Shop A")}, Row{},
        Row{text("No."), text("Amount"), text("Note")},
        Row{text("B-1"), rupees(-1234.5), text("-12")},
        Row{text("B-2"), XlsxNumber::paise(1000), text("-abc")}},
       {}},
      {"Items, by name",
       {Row{text("Items")}, Row{}, Row{text("Item"), text("Qty")},
        Row{text("Rice"), number(std::int64_t{12})}, Row{text("Salt"), number(12.5)}, Row{}},
       {}},
  };
  EXPECT_EQ(SheetExports::csv(sheets).toStdString(), testing_tools::golden("two_sheets.csv"));
}

TEST(SheetExports, CellTexts) {
  struct Case {
    // An absent cell is a case of its own and reads as an empty text.
    std::optional<XlsxCell> cell;
    // True asks for the CSV form with plain digits, false for the printed form with Indian
    // grouping: the last three digits, then pairs, so 123456.5 becomes 1,23,456.50.
    bool csv;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, true, ""},
      {rupees(1234.5), true, "1234.50"},
      {rupees(-1234.5), true, "-1234.50"},
      {rupees(-1234.5), false, "-1,234.50"},
      {rupees(123456.5), false, "1,23,456.50"},
      {number(12.0), false, "12"},
      {number(12.5), true, "12.5"},
      {number(std::int64_t{-7}), true, "-7"},
      // A date reads as the workbook shows it, not as the spreadsheet's day number.
      {*XlsxNumber::day("2025-04-02"), true, "02/04/2025"},
      {*XlsxNumber::day("2024-02-29"), false, "29/02/2024"},
      {*XlsxNumber::day("1999-12-31"), true, "31/12/1999"},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetExports::text(c.cell, c.csv), c.expected);
}

TEST(SheetExports, ALaterSheetWithoutASeparatorGivesOnlyItsName) {
  const std::vector<XlsxSheet> sheets = {{"A", {Row{text("Only a title")}}, {}},
                                         {"B", {Row{text("Also a title")}}, {}}};
  // The byte order mark comes once, at the start. The first sheet keeps its title; the second is
  // introduced by its name after an empty line, and its own title is dropped.
  EXPECT_EQ(SheetExports::csv(sheets).toStdString(), "\xEF\xBB\xBFOnly a title\n\nB\n");
}

TEST(SheetExports, PdfIsLandscapeA4WithTheHeaderOnEveryPage) {
  using namespace testing_tools;
  XlsxSheet sheet{
      "Sales",
      {Row{text("Sales workbook")}, Row{text("Shop A")}, Row{}, Row{text("No."), text("Amount")}},
      {}};
  // Enough rows to run past one page, with one negative amount to show the printed form.
  for (int i = 0; i < 120; ++i)
    sheet.rows.push_back(Row{text("B-" + std::to_string(i)), rupees(i == 0 ? -1234.5 : i)});
  // Cells past the header's length are not shown; an empty body row is left out.
  sheet.rows.push_back(Row{text("B-last"), rupees(1), text("beyond")});
  sheet.rows.push_back(Row{});
  // A sheet with nothing after its title block adds no page.
  const XlsxSheet titleOnly{"Only", {Row{text("Just a title")}}, {}};

  // The folder is deleted when this object goes out of scope, so the PDF has to be read before the
  // test ends.
  QTemporaryDir dir;
  const auto pdf = writeFile(std::filesystem::path(dir.path().toStdString()) / "sheets.pdf",
                             SheetExports::pdf({sheet, titleOnly}, "Sales"));
  const auto sizes = pageSizes(pdf);
  ASSERT_GE(sizes.size(), 2u);
  for (const auto& size : sizes) {
    // A4 on its side in points: 297 mm is 841.9 and 210 mm is 595.3, hence the tolerance.
    EXPECT_NEAR(size.width, 842, 0.5);
    EXPECT_NEAR(size.height, 595, 0.5);
  }
  const std::string first = pdfText(pdf, 1);
  EXPECT_NE(first.find("Sales workbook"), std::string::npos);
  EXPECT_NE(first.find("-1,234.50"), std::string::npos) << first;
  const std::string second = pdfText(pdf, 2);
  // No body row contains this word, so on the second page it can only come from the repeated
  // heading.
  EXPECT_NE(second.find("Amount"), std::string::npos) << second;
  std::string all;
  for (std::size_t p = 1; p <= sizes.size(); ++p) all += pdfText(pdf, static_cast<int>(p));
  EXPECT_NE(all.find("B-last"), std::string::npos);
  EXPECT_EQ(all.find("beyond"), std::string::npos);
  EXPECT_EQ(all.find("Just a title"), std::string::npos);
}

// A register of tens of thousands of bills flows over its pages as a short one does: every
// page has the heading, every bill is printed once and in order, and every page but the
// last is as full as the ones before it (rows are made as their page is, not held whole).
TEST(SheetExports, ALongRegisterFillsEveryPageWithItsRowsInOrder) {
  using namespace testing_tools;
  constexpr int kBills = 10000;
  XlsxSheet sheet{
      "Sales", {Row{text("Sales workbook")}, Row{}, Row{text("No."), text("Amount")}}, {}};
  for (int i = 1; i <= kBills; ++i)
    sheet.rows.push_back(Row{text("B-" + std::to_string(i)), rupees(i % 50 * 10.5)});

  QTemporaryDir dir;
  const auto pdf = writeFile(std::filesystem::path(dir.path().toStdString()) / "register.pdf",
                             SheetExports::pdf({sheet}, "Sales"));
  // One run reads the whole document to standard output, where pdftotext ends each page with a
  // form feed.
  const std::string all = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  std::vector<std::string> pages;
  // Only text closed by a form feed counts as a page, so whatever follows the last one adds no
  // extra page.
  for (std::size_t from = 0, end; (end = all.find('\f', from)) != std::string::npos; from = end + 1)
    pages.push_back(all.substr(from, end - from));
  ASSERT_EQ(pages.size(), pageSizes(pdf).size());
  ASSERT_GT(pages.size(), 50u);
  int next = 1;
  std::vector<int> perPage;
  for (const std::string& page : pages) {
    EXPECT_NE(page.find("Amount"), std::string::npos);
    int onPage = 0;
    // Neither the title nor the headings contain "B-", so each hit is a bill. Comparing its number
    // with next catches a gap, a repeat or a wrong order at the first bill concerned.
    for (std::size_t at = page.find("B-"); at != std::string::npos; at = page.find("B-", at + 2)) {
      ASSERT_EQ(std::stoi(page.substr(at + 2)), next) << "page " << perPage.size() + 1;
      ++next;
      ++onPage;
    }
    perPage.push_back(onPage);
  }
  // next stands one past the last bill seen, so this catches bills missing at the end, which the
  // loop cannot notice.
  EXPECT_EQ(next, kBills + 1);
  // The second page is the measure, since the first gives room to the title and the last may be
  // part filled; both are left out here and only may not hold more.
  for (std::size_t p = 2; p + 1 < perPage.size(); ++p) EXPECT_EQ(perPage[p], perPage[1]) << p;
  EXPECT_LE(perPage.back(), perPage[1]);
  EXPECT_LE(perPage.front(), perPage[1]) << "the title lines take room on the first page";
}

}  // namespace
}  // namespace morvane
