// XLSX side of SheetReader: cells by type, gaps, the first sheet's path, workbooks made by
// another program (openpyxl, through the fixture script), and the refusal of hostile or
// broken packages.
#include <gtest/gtest.h>

#include <cstring>

#include "data/import/sheet/xlsx_workbook.h"
#include "data/import/sheet_reader.h"
#include "data/import/sheet_test_tools.h"

namespace morvane {
namespace {

using morvane::testing::bytesOf;
using morvane::testing::Parts;
using morvane::testing::zipOf;
using Rows = std::vector<SheetReader::Row>;

// Builds small packages in memory from named XML parts, gives them to SheetReader and compares the
// rows or the refusal. xlsxSheet() returns the rows in place, empty ones included, while read()
// also looks at the name and drops blank rows; reasonOf() turns its outcome into a word. The
// crafted packages sit on both sides of the limits, so a limit moved in either direction fails a
// case. The last tests run Python scripts that write their workbooks to a temporary folder, and
// need the script to succeed before a file is read.
const char* const kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"First\" sheetId=\"7\" r:id=\"rId2\"/>"
    "<sheet name=\"Second\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

// Pairs with kWorkbook, whose first listed sheet has rId2. That id leads to the given target,
// while rId1 leads to sheet1.xml, so a reader that took the first relationship or the lowest
// sheetId would open the wrong part.
std::string rels(const std::string& target) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Target=\"" +
         target + "\"/></Relationships>";
}

// The rows go in as they are, so a caller must pass well-formed XML with its own escapes, such as
// &amp;.
std::string sheet(const std::string& rows) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         rows + "</sheetData></worksheet>";
}

// Catches UnreadableSheet alone. An XML error passes through and fails the test instead of being
// taken for a refusal.
std::string reasonOf(const std::vector<std::uint8_t>& bytes, std::string_view name = "x.xlsx") {
  try {
    SheetReader::read(bytes, name);
    return "read";
  } catch (const UnreadableSheet& e) {
    return e.reason();
  }
}

TEST(SheetReaderXlsx, ReadsEveryCellTypeAndKeepsGapsInPlace) {
  // Cells name these strings by position from 0. String 1 is joined from two formatted runs,
  // "Masala " and "Chai", and string 2 keeps its outer spaces.
  const std::string strings =
      "<sst><si><t>Tea</t></si><si><r><rPr><b/></rPr><t>Masala </t></r><r><t>Chai</t></r>"
      "</si><si><t xml:space=\"preserve\"> padded </t></si></sst>";
  // Row 4 names strings 9, -1 and x, none of which exists, and gets empty cells for them. In row 5
  // the formula's cached value is taken, not its text, and the inline string ignores the <v>
  // beside it. D6 joins its CDATA part with the plain text after it: 450 and 00 give 45000.
  const std::string rows =
      "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>1</v></c></row>"
      "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>9</v></c><c r=\"B4\" t=\"s\"><v>-1</v></c>"
      "<c r=\"C4\" t=\"s\"><v>x</v></c><c r=\"D4\" t=\"s\"><v>2</v></c></row>"
      "<row r=\"5\"><c r=\"A5\" t=\"b\"><v>0</v></c><c r=\"B5\" t=\"b\"><v>1</v></c>"
      "<c r=\"C5\" t=\"str\"><f>A1&amp;B1</f><v>cached</v></c><c r=\"D5\" "
      "t=\"e\"><v>#DIV/0!</v></c>"
      "<c r=\"E5\" t=\"inlineStr\"><v>ignored</v><is><t>in</t><r><t>line</t></r></is></c></row>"
      "<row r=\"6\"><c r=\"A6\"><v>3</v></c><c r=\"B6\" t=\"n\"><v>2.50</v></c>"
      "<c r=\"C6\"><v>1E3</v></c><c r=\"D6\"><v><![CDATA[450]]>00</v></c><c r=\"E6\"/></row>"
      // Cells without a usable reference follow the count so far; a lower column is appended.
      "<row><c><v>1</v></c><c r=\"c9\"><v>2</v></c><c r=\"C7\"><v>3</v></c><c r=\"A7\"><v>4</v>"
      "</c></row>"
      "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>late</t></is></c></row>";
  // Rows 1 and 2 are padding, as the first row in the file is number 3. The row without a number
  // becomes the seventh. The one numbered 2 comes after it, so it is appended as the eighth and
  // does not fill the gap at the top.
  const Rows expected = {{},
                         {},
                         {"", "", "Masala Chai"},
                         {"", "", "", " padded "},
                         {"FALSE", "TRUE", "cached", "#DIV/0!", "inline"},
                         {"3", "2.5", "1000", "45000", ""},
                         {"1", "2", "3", "4"},
                         {"", "late"}};
  // The sheet is stored as data.xml, so it is found through the relationships and not under the
  // usual sheet1.xml.
  const auto bytes = zipOf({{"xl/workbook.xml", kWorkbook},
                            {"xl/_rels/workbook.xml.rels", rels("worksheets/data.xml")},
                            {"xl/sharedStrings.xml", strings},
                            {"xl/worksheets/data.xml", sheet(rows)}});
  // Element names count with their prefix: a prefixed row is not a row.
  EXPECT_EQ(SheetReader::xlsxSheet(bytes), expected);
  // read drops the empty leading rows.
  EXPECT_EQ(SheetReader::read(bytes, "x.xlsx").front(), (SheetReader::Row{"", "", "Masala Chai"}));
}

TEST(SheetReaderXlsx, FindsTheFirstSheetThroughTheWorkbookRelationships) {
  // The two sheets differ in their single cell, 1 or 2, so the value read tells which part was
  // opened.
  const std::string first = sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
  const std::string fallback = sheet("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>");
  struct Case {
    const char* name;
    Parts parts;
    std::string expected;  // the one cell read
  };
  // A target with a leading slash counts from the package root, any other from xl/. When the
  // target matches no entry, or the workbook or its relationships are absent,
  // xl/worksheets/sheet1.xml is read instead. The case with the prefix q has no such part, so it
  // passes only if the id was followed.
  const std::vector<Case> cases = {
      {"target from the package root",
       {{"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", rels("/custom/first.xml")},
        {"custom/first.xml", first},
        {"xl/worksheets/sheet1.xml", fallback}},
       "1"},
      {"relative target under xl/",
       {{"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", rels("worksheets/first.xml")},
        {"xl/worksheets/first.xml", first},
        {"xl/worksheets/sheet1.xml", fallback}},
       "1"},
      {"missing relationships part",
       {{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", fallback}},
       "2"},
      {"target that is not in the package",
       {{"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", rels("worksheets/gone.xml")},
        {"xl/worksheets/sheet1.xml", fallback}},
       "2"},
      {"a target is a name, never a path to follow",
       {{"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", rels("../../../../etc/passwd")},
        {"xl/worksheets/sheet1.xml", fallback}},
       "2"},
      {"the id attribute under any prefix",
       {{"xl/workbook.xml",
         "<workbook xmlns:q=\"urn:q\"><sheets><sheet sheetId=\"1\" q:id=\"rId2\"/></sheets>"
         "</workbook>"},
        {"xl/_rels/workbook.xml.rels", rels("worksheets/first.xml")},
        {"xl/worksheets/first.xml", first}},
       "1"},
      {"no workbook part", {{"xl/worksheets/sheet1.xml", fallback}}, "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SheetReader::xlsxSheet(zipOf(c.parts)), (Rows{{c.expected}})) << c.name;
  }
  // With neither the target nor the usual sheet in the package there is nothing left to fall back
  // on.
  EXPECT_EQ(reasonOf(zipOf({{"xl/workbook.xml", kWorkbook},
                            {"xl/_rels/workbook.xml.rels", rels("worksheets/gone.xml")}})),
            "broken");
}

TEST(SheetReaderXlsx, MalformedPartsFailWithTheXmlErrorNotAsUnreadable) {
  const Parts badXml = {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"}};
  // The byte FF occurs in no valid UTF-8 text, so the part is refused although its tags are well
  // formed.
  const Parts badUtf8 = {
      {"xl/worksheets/sheet1.xml", sheet("<row><c t=\"str\"><v>\xFF</v></c></row>")}};
  // No cell names a shared string here, yet the malformed string part still makes the read fail.
  const Parts badStrings = {{"xl/sharedStrings.xml", "<sst><si>"},
                            {"xl/worksheets/sheet1.xml", sheet("")}};
  for (const Parts& parts : {badXml, badUtf8, badStrings}) {
    EXPECT_THROW(SheetReader::read(zipOf(parts), "x.xlsx"), SheetXmlError);
  }
}

TEST(SheetReaderXlsx, ColumnOfAReference) {
  // Letters count in base 26 with A as 1, less one at the end: BC is 2 * 26 + 3 - 1 = 54, and XFD
  // is 24 * 676 + 6 * 26 + 4 - 1 = 16383. A row number is not needed, as "AB" shows, but
  // lower-case letters or a leading digit give no column.
  const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
      {"A1", 0},
      {"Z9", 25},
      {"AA3", 26},
      {"BC12", 54},
      {"XFD1", 16383},
      {"XFD1048576", 16383},
      {"a1", std::nullopt},
      {"", std::nullopt},
      {"1A", std::nullopt},
      {"AB", 27},
  };
  for (const auto& [reference, column] : cases) {
    EXPECT_EQ(sheet::cellColumn(reference), column) << reference;
  }
}

TEST(SheetReaderXlsx, RefusesHostilePackagesAsBroken) {
  // The row attributes are pasted right after "<row", so they must start with a space or be empty.
  const auto oneCell = [](const std::string& rowAttributes, const std::string& reference) {
    return zipOf({{"xl/worksheets/sheet1.xml", sheet("<row" + rowAttributes + "><c r=\"" +
                                                     reference + "\"><v>1</v></c></row>")}});
  };
  std::string manyRows;
  // Runs up to and including the limit, so there is one row too many.
  for (std::size_t i = 0; i <= sheet::kMaxRowsWithCells; ++i)
    manyRows += "<row><c><v>1</v></c></row>";
  std::string manyEmptyRows;
  for (std::size_t i = 0; i <= sheet::kMaxRowsWithCells; ++i) manyEmptyRows += "<row/>";
  // One row with a cell follows the empty ones; without it read would refuse the sheet as empty.
  manyEmptyRows += "<row><c><v>1</v></c></row>";

  // A deflated entry whose headers claim 10 bytes but which inflates to 1 MiB.
  std::vector<std::uint8_t> lying =
      zipOf({{"xl/worksheets/sheet1.xml", std::string(1 << 20, ' ')}});
  const auto patch = [&lying](const char* signature, std::size_t sizeOffset) {
    // Takes the first match: the local header at the start of the archive, or the central
    // directory's entry after the data.
    const auto at = std::search(lying.begin(), lying.end(), signature, signature + 4);
    // Leaves the lambda, not the test, when the signature is missing, and so keeps the write below
    // from going past the end.
    ASSERT_NE(at, lying.end());
    const std::uint32_t claimed = 10;
    std::memcpy(&*(at + static_cast<std::ptrdiff_t>(sizeOffset)), &claimed, 4);
  };
  // The uncompressed size is at byte 22 of a local header and byte 24 of a central directory
  // entry. Both get the same claim, so the headers agree with each other and only the data
  // contradicts them.
  patch("PK\x03\x04", 22);
  patch("PK\x01\x02", 24);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
  };
  // The limits are tested in pairs: XFD is read and XFE refused, row 1,048,576 is read and the
  // next one refused. A row number is checked both on the row and in a cell's reference.
  const std::vector<Case> cases = {
      {"not a zip", bytesOf("Name,Qty\nTea,1"), "broken"},
      {"zip signature only", bytesOf("PK\x03\x04 truncated"), "broken"},
      {"no worksheet", zipOf({{"xl/workbook.xml", kWorkbook}}), "broken"},
      {"column XFE", oneCell("", "XFE1"), "broken"},
      {"column XFD", oneCell("", "XFD1"), "read"},
      {"reference beyond the last row", oneCell("", "A1048577"), "broken"},
      {"row number beyond the last row", oneCell(" r=\"1048577\"", "A1"), "broken"},
      {"last row", oneCell(" r=\"1048576\"", "A1048576"), "read"},
      {"more rows with cells than allowed", zipOf({{"xl/worksheets/sheet1.xml", sheet(manyRows)}}),
       "broken"},
      {"empty rows do not count", zipOf({{"xl/worksheets/sheet1.xml", sheet(manyEmptyRows)}}),
       "read"},
      {"entry larger than its headers say", lying, "broken"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reasonOf(c.bytes), c.reason) << c.name;
  }
}

// Small files that would make the reader hold far more than any real import: every one is
// refused before its cells are padded or copied.
TEST(SheetReaderXlsx, RefusesSheetsThatWouldHoldTooMuch) {
  const auto withStrings = [](const std::string& strings, const std::string& rows) {
    return zipOf({{"xl/sharedStrings.xml",
                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                       strings + "</sst>"},
                  {"xl/worksheets/sheet1.xml", sheet(rows)}});
  };
  // Each row one cell at the last column: 306 rows are 16,384 cells wide each.
  std::string lastColumn;
  // 306 * 16,384 is 5,013,504 cells after padding, while 305 rows would stay at 4,997,120. The
  // cells themselves are empty, so it is their position alone that costs memory.
  for (int r = 1; r <= 306; ++r) lastColumn += "<row><c r=\"XFD" + std::to_string(r) + "\"/></row>";
  // One 1 MB shared string named by 100,000 cells: 200 MiB of copies after 200 of them.
  std::string namedOften;
  // All 100,000 cells name string 0; copied in full they would take almost 100 GiB.
  for (int r = 0; r < 1000; ++r) {
    namedOften += "<row>";
    for (int c = 0; c < 100; ++c) namedOften += "<c t=\"s\"><v>0</v></c>";
    namedOften += "</row>";
  }
  std::string emptyStrings;
  // "<si/>" is five characters, so the 125 MB are set aside once and the loop never has to move
  // the text.
  emptyStrings.reserve(25000000 * 5);
  for (int i = 0; i < 25000000; ++i) emptyStrings += "<si/>";

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The third sheet has a single cell, which leaves the number of shared strings as the cause of
  // its refusal.
  const std::vector<Case> cases = {
      {"rows padded to the last column", zipOf({{"xl/worksheets/sheet1.xml", sheet(lastColumn)}})},
      {"one large shared string in many cells",
       withStrings("<si><t>" + std::string(1 << 20, 'x') + "</t></si>", namedOften)},
      {"25 million empty shared strings",
       withStrings(emptyStrings, "<row><c t=\"s\"><v>0</v></c></row>")},
  };
  for (const Case& c : cases) EXPECT_EQ(reasonOf(c.bytes), "broken") << c.name;

  // The same shapes within the limits read.
  EXPECT_EQ(SheetReader::xlsxSheet(withStrings("<si><t>" + std::string(1 << 20, 'x') + "</t></si>",
                                               "<row><c r=\"B1\" t=\"s\"><v>0</v></c>"
                                               "<c r=\"XFD1\" t=\"s\"><v>0</v></c></row>"))
                .front()
                .size(),
            16384u);
}

// Runs the fixture script once for the whole suite. The script writes its workbooks into dir_, and
// the tests then read them through fixture().
class SheetReaderOutsideWorkbooks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<morvane::testing::TempDir>();
    // The script's path and the folder are quoted because either may contain spaces.
    const std::string command =
        std::string(MORVANE_PYTHON3) + " " +
        morvane::testing::shellQuoted(std::string(MORVANE_SOURCE_DIR) +
                                      "/tests/data/import/fixtures/make_workbooks.py") +
        " " + morvane::testing::shellQuoted(dir_->path().string());
    // The status is stored and not checked here, so that SetUp can report a failure in each test.
    status_ = morvane::testing::runCommand(command).status;
  }
  // The folder goes with the last test of the suite; a static pointer would otherwise keep it
  // until the program ends.
  static void TearDownTestSuite() { dir_.reset(); }
  // A fatal failure in SetUp makes gtest skip the test's body, so a failed script is reported as
  // such and not as a missing file.
  void SetUp() override { ASSERT_EQ(status_, 0) << "fixture script failed"; }

  static std::vector<std::uint8_t> fixture(const char* name) {
    return morvane::testing::readFile(dir_->path() / name);
  }

  static inline std::unique_ptr<morvane::testing::TempDir> dir_;
  // Starts as a failure, so a script that has not run is never taken for one that succeeded.
  static inline int status_ = -1;
};

TEST_F(SheetReaderOutsideWorkbooks, ReadsOpenpyxlWorkbooksCellForCell) {
  // Rows keep their own width, three or four cells here. The fourth is empty, and stays because
  // xlsxSheet() does not drop blank rows.
  const Rows expected = {{"Name", "", "Price"},
                         {"Tea", "TRUE", "2.5"},
                         {"Name", "FALSE", "45000"},
                         {},
                         {"Coffee & \"milk\"", "-7", "", "0.3"}};
  EXPECT_EQ(SheetReader::xlsxSheet(fixture("openpyxl.xlsx")), expected);
  EXPECT_EQ(SheetReader::xlsxSheet(fixture("shared.xlsx")), expected);
}

TEST_F(SheetReaderOutsideWorkbooks, ZipBombIsBroken) {
  const std::vector<std::uint8_t> bomb = fixture("x.xlsx");
  // Shows that the file itself is under 1 MiB, so its size on disk is not what gets it refused.
  ASSERT_LT(bomb.size(), 1u << 20);
  EXPECT_EQ(reasonOf(bomb, "x.xlsx"), "broken");
}

// The largest real import: the limits that refuse crafted sheets leave it whole.
TEST(SheetReaderLargeWorkbook, ReadsAHundredThousandRowsOfThirtyCellsMadeByOpenpyxl) {
  morvane::testing::TempDir dir;
  const auto file = dir.path() / "large.xlsx";
  // This script is given the path of the file to write, not a folder.
  const std::string command =
      std::string(MORVANE_PYTHON3) + " " +
      morvane::testing::shellQuoted(std::string(MORVANE_SOURCE_DIR) +
                                    "/tests/data/import/fixtures/make_large_workbook.py") +
      " " + morvane::testing::shellQuoted(file.string());
  ASSERT_EQ(morvane::testing::runCommand(command).status, 0) << "fixture script failed";

  const Rows rows = SheetReader::read(morvane::testing::readFile(file), "large.xlsx");
  // 100,000 rows of 30 cells are 3,000,000 cells. read() drops blank rows, so the exact count also
  // shows that none came out blank.
  ASSERT_EQ(rows.size(), 100000u);
  // The first, a middle and the last row stand for the rest; a shift by one row would change both
  // cells compared.
  for (const std::size_t r : {std::size_t{0}, std::size_t{49999}, std::size_t{99999}}) {
    ASSERT_EQ(rows[r].size(), 30u) << r;
    EXPECT_EQ(rows[r][0], "r" + std::to_string(r + 1) + " c0");
    // The last column holds the row's number times 100 plus 29: "129" in the first row, "10000029"
    // in the last.
    EXPECT_EQ(rows[r][29], std::to_string((r + 1) * 100 + 29));
  }
}

}  // namespace
}  // namespace morvane
