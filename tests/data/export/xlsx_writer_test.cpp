// XlsxWriter: the package's entries and their order, sheet names, escaping, cell styles and
// references, and the workbook as openpyxl and LibreOffice read it.
#include "data/export/xlsx_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/export/xlsx/xlsx_parts.h"
#include "data/import/sheet_reader.h"
#include "data/import/sheet_test_tools.h"

namespace morvane {
namespace {

using morvane::testing::Parts;
using morvane::testing::unzip;
using Row = std::vector<std::optional<XlsxCell>>;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Builds a sheet with this one row and cuts out the sheetData element with both its tags; 12 is
// the length of the closing tag. Cases can then compare exact XML without the rest of the
// worksheet.
std::string sheetData(const Row& row) {
  const std::string xml = xlsx::worksheet(XlsxSheet{"S", {row}, {}});
  const auto begin = xml.find("<sheetData>");
  return xml.substr(begin, xml.find("</sheetData>") - begin + 12);
}

TEST(XlsxWriter, WritesTheFixedEntriesInOrder) {
  const Parts none = unzip(XlsxWriter::build(std::vector<XlsxSheet>{}));
  std::vector<std::string> names;
  // The parts keep the order in which the package holds them, so the list of names checks order as
  // well as presence.
  for (const auto& [name, content] : none) {
    names.push_back(name);
    // The root element must follow the declaration at once, which also rules out a second
    // declaration or a blank line.
    EXPECT_TRUE(content.starts_with(kDeclaration) && content[kDeclaration.size()] == '<') << name;
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                      "xl/_rels/workbook.xml.rels", "xl/styles.xml"}));
  // The space after the word matters: without it the search would also match the enclosing sheets
  // element.
  EXPECT_FALSE(contains(none[2].second, "<sheet "));
  // The styles relationship takes the id after the last sheet: rId1 with no sheets here, rId3 with
  // two sheets below.
  EXPECT_TRUE(contains(none[3].second,
                       "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                       "officeDocument/2006/relationships/styles\""));

  const Parts two = unzip(XlsxWriter::build({XlsxSheet{"A", {}, {}}, XlsxSheet{"B", {}, {}}}));
  ASSERT_EQ(two.size(), 7u);
  EXPECT_EQ(two[5].first, "xl/worksheets/sheet1.xml");
  EXPECT_EQ(two[6].first, "xl/worksheets/sheet2.xml");
  EXPECT_TRUE(contains(two[0].second, "<Override PartName=\"/xl/worksheets/sheet2.xml\""));
  // Each r:id must name the relationship that targets that sheet's part, so these ids and those in
  // the rels part have to move together.
  EXPECT_TRUE(contains(two[2].second,
                       "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/>"
                       "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId2\"/></sheets>"));
  const std::string& rels = two[3].second;
  EXPECT_TRUE(contains(rels,
                       "Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                       "2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\""));
  EXPECT_TRUE(contains(rels,
                       "Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                       "2006/relationships/styles\" Target=\"styles.xml\""));
  // The same sheets always give the same bytes.
  EXPECT_EQ(XlsxWriter::build({XlsxSheet{"A", {}, {}}}),
            XlsxWriter::build({XlsxSheet{"A", {}, {}}}));
}

TEST(XlsxWriter, CleansSheetNamesAndEscapesText) {
  // Each forbidden character becomes a space and only the ends are trimmed, so "Q1: Sales" keeps
  // two spaces. The limit of 31 counts UTF-16 units: 30 letters and an emoji make 32, and cutting
  // at 31 would split the emoji's pair, so it is dropped whole. A name with nothing left becomes
  // "Sheet". Markup characters stay, as escaping is a separate step.
  const std::vector<std::pair<std::string, std::string>> names = {
      {" Q1: Sales/North [draft] ", "Q1  Sales North  draft"},
      {"a\\b?c*d", "a b c d"},
      {std::string(40, 'x'), std::string(31, 'x')},
      {"    ", "Sheet"},
      {"[]", "Sheet"},
      {std::string(30, 'x') + "\xF0\x9F\x93\x88", std::string(30, 'x')},  // no half a pair
      {"GST & <TDS>", "GST & <TDS>"},
  };
  for (const auto& [name, cleaned] : names) EXPECT_EQ(xlsx::sheetName(name), cleaned) << name;

  EXPECT_EQ(xlsx::escapeText("Tom & <Jerry> \"q\" 'a'"),
            "Tom &amp; &lt;Jerry&gt; &quot;q&quot; 'a'");
  // The literal is split after \x07 because the b and e of "bell" would otherwise be read as more
  // hex digits. Control characters that XML 1.0 forbids are dropped, while tab and newline stay. A
  // carriage return becomes a character reference, since an XML parser turns a raw one into a
  // newline.
  EXPECT_EQ(xlsx::escapeText(std::string("\x07"
                                         "bell\x01\x0B\x0C\x1F\t\n\r",
                                         12)),
            "bell\t\n&#13;");
  // The explicit length carries the zero byte into the string; a plain literal would end at it.
  EXPECT_EQ(xlsx::escapeText(std::string("a\0b", 3)), "ab");
}

TEST(XlsxWriter, WritesCellsWithTheirStylesAndReferences) {
  struct Case {
    const char* name;
    Row row;
    // The expected row element. In its cells, s is the style index: 1 is bold, 2 money, 3 bold
    // money and 4 a date; a plain cell has no s at all.
    std::string xml;
  };
  // Paise are hundredths, so 12345 is written as 123.45 and -1 as -0.01. The integer
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that whole numbers are
  // not passed through one. Negative zero loses its sign. Dates count days with 1970-01-01 at
  // 25569: 2025-04-02 is 20180 days later, giving 45749.
  const std::vector<Case> cases = {
      {"empty plain text writes nothing", {XlsxText{""}}, "<row r=\"1\"></row>"},
      {"empty bold text keeps its style",
       {XlsxText{"", true}},
       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\"></t></is>"
       "</c></row>"},
      {"escaped text",
       {XlsxText{"a & <b>"}},
       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a &amp; &lt;b&gt;"
       "</t></is></c></row>"},
      {"money from paise",
       {XlsxNumber::paise(150000), XlsxNumber::paise(12345), XlsxNumber::paise(-1)},
       "<row r=\"1\"><c r=\"A1\" s=\"2\"><v>1500</v></c><c r=\"B1\" s=\"2\"><v>123.45</v></c>"
       "<c r=\"C1\" s=\"2\"><v>-0.01</v></c></row>"},
      {"bold money and bold number",
       {XlsxNumber::paise(5, true), XlsxNumber{std::int64_t{3}, false, true}},
       "<row r=\"1\"><c r=\"A1\" s=\"3\"><v>0.05</v></c><c r=\"B1\" s=\"1\"><v>3</v></c></row>"},
      {"plain numbers",
       {XlsxNumber{7.5}, XlsxNumber{123.0}, XlsxNumber{-5.0}, XlsxNumber{0.1}, XlsxNumber{1e-7},
        XlsxNumber{std::int64_t{9007199254740993}}, XlsxNumber{-0.0}},
       "<row r=\"1\"><c r=\"A1\"><v>7.5</v></c><c r=\"B1\"><v>123</v></c><c r=\"C1\"><v>-5</v></c>"
       "<c r=\"D1\"><v>0.1</v></c><c r=\"E1\"><v>1e-7</v></c><c r=\"F1\"><v>9007199254740993</v>"
       "</c><c r=\"G1\"><v>0</v></c></row>"},
      {"dates as day numbers",
       {*XlsxNumber::day("2025-04-02"), *XlsxNumber::day("1970-01-01"),
        *XlsxNumber::day("2024-02-29")},
       "<row r=\"1\"><c r=\"A1\" s=\"4\"><v>45749</v></c><c r=\"B1\" s=\"4\"><v>25569</v>"
       "</c><c r=\"C1\" s=\"4\"><v>45351</v></c></row>"},
      {"gaps keep later letters",
       {std::nullopt, XlsxNumber{std::int64_t{1}}, std::nullopt},
       "<row r=\"1\"><c r=\"B1\"><v>1</v></c></row>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sheetData(c.row), "<sheetData>" + c.xml + "</sheetData>") << c.name;
  }

  // The form is strictly four, two and two digits, and the day must exist: 2025 has no 29
  // February. 1900-01-01 is a real day but is refused too. Counting back from 25569 would give it
  // 2, while Excel, which treats 1900 as a leap year, numbers it 1.
  for (const char* notADate :
       {"2025-02-29", "2025-13-01", "2025-4-02", "02/04/2025", "", "1900-01-01"})
    EXPECT_FALSE(XlsxNumber::day(notADate)) << notADate;

  // Index 26 is the 27th column, the first one with two letters.
  Row wide(27);
  wide[26] = XlsxNumber{std::int64_t{1}};
  // The widths are given out of order and with zero-based columns; they must come out ascending
  // and one-based, so index 2 becomes column 3. The empty row and the row holding only a gap are
  // still written, which keeps the wide row at number 3.
  const std::string xml =
      xlsx::worksheet(XlsxSheet{"S", {{}, {std::nullopt}, wide}, {{2, 30.0}, {0, 18.0}}});
  EXPECT_TRUE(contains(xml,
                       "<cols><col min=\"1\" max=\"1\" width=\"18.0\" customWidth=\"1\"/>"
                       "<col min=\"3\" max=\"3\" width=\"30.0\" customWidth=\"1\"/></cols>"));
  EXPECT_TRUE(contains(xml, "<row r=\"1\"></row><row r=\"2\"></row><row r=\"3\"><c r=\"AA3\">"));
  // Without widths the cols element is left out altogether, since the format does not allow an
  // empty one.
  EXPECT_FALSE(contains(xlsx::worksheet(XlsxSheet{"S", {}, {}}), "<cols>"));

  // The letters count in base 26 without a zero digit: 52 is 1 × 26 + 26, so AZ, and 703 is 676 +
  // 26 + 1, so AAA. XFD is the last column a worksheet can have.
  const std::vector<std::pair<std::size_t, std::string>> letters = {
      {1, "A"},   {26, "Z"},   {27, "AA"},   {28, "AB"},
      {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, text] : letters) EXPECT_EQ(xlsx::columnLetters(column), text);
}

// A workbook that uses every style, a gap, a wide row and column widths.
std::vector<XlsxSheet> sampleWorkbook() {
  Row header = {XlsxText{"Item", true}, XlsxText{"Qty", true}, XlsxText{"Amount", true}};
  Row tea = {XlsxText{"Tea & \"Chai\""}, XlsxNumber{2.5}, XlsxNumber::paise(123456789)};
  Row total = {XlsxText{"Total", true}, std::nullopt, XlsxNumber::paise(-150, true)};
  // Indexes 26 and 702 are the columns AA and AAA, reached only if the gaps before them are
  // counted.
  Row wide(703);
  wide[26] = XlsxText{"at AA"};
  wide[702] = XlsxNumber{std::int64_t{42}, false, true};
  // The colon in the first name is replaced by a space, so readers see "Sales  April" with two
  // spaces. The empty fourth row puts the wide one at row 5.
  return {XlsxSheet{"Sales: April", {header, tea, total, {}, wide}, {{0, 18.0}, {2, 14.5}}},
          XlsxSheet{"Second", {{XlsxText{"other"}}}, {}}};
}

// Saves the workbook, runs the reading script on it and parses the JSON it prints. Text that is
// not JSON gives a discarded value instead of an exception, so callers assert on that before they
// index into the result.
nlohmann::json readWithOpenpyxl(const std::vector<std::uint8_t>& workbook) {
  morvane::testing::TempDir dir;
  const auto file = dir.path() / "book.xlsx";
  morvane::testing::writeFile(file, workbook);
  const auto result = morvane::testing::runCommand(
      std::string(MORVANE_PYTHON3) + " " +
      morvane::testing::shellQuoted(std::string(MORVANE_SOURCE_DIR) +
                                    "/tests/data/export/fixtures/read_workbook.py") +
      " " + morvane::testing::shellQuoted(file.string()));
  // This has to be EXPECT: a fatal ASSERT returns without a value, which does not compile in a
  // function that returns one.
  EXPECT_EQ(result.status, 0) << result.output;
  return nlohmann::json::parse(result.output, nullptr, false);
}

TEST(XlsxWriter, OpensInOpenpyxlWithItsFormatsAndStyles) {
  const nlohmann::json read = readWithOpenpyxl(XlsxWriter::build(sampleWorkbook()));
  ASSERT_FALSE(read.is_discarded());

  EXPECT_EQ(read["active"], "Sales  April");
  ASSERT_EQ(read["sheets"].size(), 2u);
  const nlohmann::json& first = read["sheets"][0];
  EXPECT_EQ(first["name"], "Sales  April");
  EXPECT_EQ(first["widths"], nlohmann::json::parse(R"({"A": 18.0, "C": 14.5})"));
  // Each entry holds the reference, value, number format and boldness. The gap at B3 and the empty
  // row 4 have no entry.
  const nlohmann::json expected = nlohmann::json::parse(R"([
    ["A1", "Item", "General", true], ["B1", "Qty", "General", true],
    ["C1", "Amount", "General", true],
    ["A2", "Tea & \"Chai\"", "General", false], ["B2", 2.5, "General", false],
    ["C2", 1234567.89, "#,##0.00", false],
    ["A3", "Total", "General", true], ["C3", -1.5, "#,##0.00", true],
    ["AA5", "at AA", "General", false], ["AAA5", 42, "General", true]])");
  EXPECT_EQ(first["cells"], expected);
  EXPECT_EQ(read["sheets"][1]["cells"],
            nlohmann::json::parse(R"([["A1", "other", "General", false]])"));
}

// A date is stored as a bare day number, and only its cell style makes openpyxl return a date;
// without the style the first cell would read as 45749.
TEST(XlsxWriter, DatesReadBackAsDatesInOpenpyxl) {
  const Row row = {*XlsxNumber::day("2025-04-02"), *XlsxNumber::day("2024-02-29")};
  const nlohmann::json read = readWithOpenpyxl(XlsxWriter::build({XlsxSheet{"Dates", {row}, {}}}));
  ASSERT_FALSE(read.is_discarded());
  EXPECT_EQ(read["sheets"][0]["cells"], nlohmann::json::parse(R"([
    ["A1", "2025-04-02T00:00:00", "dd/mm/yyyy", false],
    ["B1", "2024-02-29T00:00:00", "dd/mm/yyyy", false]])"));
}

// Written raw, "line\r\nbreak" would come back as "line\nbreak" after XML newline handling. Both
// openpyxl and the application's own reader must return the original text.
TEST(XlsxWriter, CarriageReturnsReadBackAsWritten) {
  const std::vector<std::string> texts = {"\r=1+2", "line\r\nbreak", "a\rb\nc"};
  Row row;
  for (const std::string& text : texts) row.push_back(XlsxText{text});
  const std::vector<std::uint8_t> book = XlsxWriter::build({XlsxSheet{"S", {row}, {}}});

  const nlohmann::json read = readWithOpenpyxl(book);
  ASSERT_FALSE(read.is_discarded());
  const nlohmann::json& cells = read["sheets"][0]["cells"];
  ASSERT_EQ(cells.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(cells[i][1], texts[i]) << i;
  EXPECT_EQ(SheetReader::xlsxSheet(book), (std::vector<SheetReader::Row>{texts}));
}

// The reader gives every cell as text and a gap as an empty string. Five rows show that the empty
// fourth row is kept and that the second sheet's row is not added.
TEST(XlsxWriter, ReadsBackThroughTheSheetReader) {
  const std::vector<XlsxSheet> sheets = sampleWorkbook();
  const std::vector<SheetReader::Row> rows = SheetReader::xlsxSheet(XlsxWriter::build(sheets));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1], (SheetReader::Row{"Tea & \"Chai\"", "2.5", "1234567.89"}));
  EXPECT_EQ(rows[2], (SheetReader::Row{"Total", "", "-1.5"}));
  EXPECT_EQ(rows[4].size(), 703u);
  EXPECT_EQ(rows[4][26], "at AA");
  EXPECT_EQ(rows[4][702], "42");
}

// LibreOffice writes the first sheet as CSV, with the values as stored rather than as shown.
TEST(XlsxWriter, OpensInLibreOfficeWithTheSameValues) {
  morvane::testing::TempDir dir;
  const auto file = dir.path() / "sales.xlsx";
  morvane::testing::writeFile(file, XlsxWriter::build(sampleWorkbook()));
  // A profile inside the test's own directory keeps this run apart from a LibreOffice that is
  // already open under the user's profile.
  const std::string profile = "file://" + (dir.path() / "profile").string();
  // The time limit turns a hung conversion into a nonzero status. The filter argument is quoted
  // because its spaces and parentheses mean something to the shell.
  const std::string command = "timeout 180 soffice --headless --norestore -env:UserInstallation=" +
                              morvane::testing::shellQuoted(profile) +
                              " --convert-to 'csv:Text - txt - csv "
                              "(StarCalc):44,34,76,1,,0,false,true,false,false' --outdir " +
                              morvane::testing::shellQuoted(dir.path().string()) + " " +
                              morvane::testing::shellQuoted(file.string()) + " 2>&1";
  const auto result = morvane::testing::runCommand(command);
  ASSERT_EQ(result.status, 0) << "LibreOffice headless is missing or failed: " << result.output;
  // LibreOffice names the output after the input file, so sales.xlsx becomes sales.csv in the
  // output directory.
  const std::vector<std::uint8_t> csv = morvane::testing::readFile(dir.path() / "sales.csv");
  ASSERT_FALSE(csv.empty()) << result.output;

  // LibreOffice writes every row as wide as the used range; compare without the padding.
  std::vector<SheetReader::Row> rows = SheetReader::csv(SheetReader::text(csv));
  // The used range is 703 columns wide, so the three-cell header arrives with 700 empty cells
  // after it. Only trailing ones are removed: the gap inside the total row stays, and the wide row
  // keeps its full length because its last cell is filled.
  for (auto& row : rows) {
    while (!row.empty() && row.back().empty()) row.pop_back();
  }
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (SheetReader::Row{"Item", "Qty", "Amount"}));
  EXPECT_EQ(rows[1], (SheetReader::Row{"Tea & \"Chai\"", "2.5", "1234567.89"}));
  EXPECT_EQ(rows[2], (SheetReader::Row{"Total", "", "-1.5"}));
  // The size is asserted first because the lines below index up to 702.
  ASSERT_EQ(rows[4].size(), 703u);
  EXPECT_EQ(rows[4][26], "at AA");
  EXPECT_EQ(rows[4][702], "42");
}

}  // namespace
}  // namespace morvane
