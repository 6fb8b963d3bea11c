// CSV side of SheetReader: separator choice, quoting, line ends, byte-order mark and the
// Latin-1 fallback, the dropping of blank rows, the choice between CSV and XLSX by name
// and signature, and the text of numeric cell values.
#include "data/import/sheet_reader.h"

#include <gtest/gtest.h>

#include "data/import/sheet_test_tools.h"

namespace morvane {
namespace {

using morvane::testing::bytesOf;
using Rows = std::vector<SheetReader::Row>;

// Feeds short literal texts to SheetReader and compares whole results, so a stray cell or row
// shows up as a difference. csv() splits decoded text and keeps blank rows, text() turns bytes
// into UTF-8, and read() picks the format, decodes, splits and drops the blank rows. number() is
// tested apart, from cell text to cell text. Refusals arrive as UnreadableSheet and are told apart
// by reason(). The tests share no state, so their order does not matter.
TEST(SheetReaderCsv, SplitsQuotesAndEndsRowsAsWritten) {
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  };
  // The separator comes from counts on the first line. "a,b;c" has one comma and one semicolon,
  // and the comma wins the tie; "a\nb;c" has no semicolon on its first line, so "b;c" stays one
  // field.
  const std::vector<Case> cases = {
      {"semicolons win", "Name;Qty;Rate\nTea;2;10", {{"Name", "Qty", "Rate"}, {"Tea", "2", "10"}}},
      {"tie keeps the comma", "a,b;c", {{"a", "b;c"}}},
      {"two tabs beat one comma", "a\tb\tc,d", {{"a", "b", "c,d"}}},
      {"only the first line decides", "a\nb;c", {{"a"}, {"b;c"}}},
      {"quoted comma, doubled quote, number",
       "\"Smith, John\",\"say \"\"hi\"\"\",42",
       {{"Smith, John", "say \"hi\"", "42"}}},
      {"line break inside quotes", "\"two\nlines\",b\r\nc", {{"two\nlines", "b"}, {"c"}}},
      {"CR LF, LF and CR end rows", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"trailing line end adds no row", "a,b\n", {{"a", "b"}}},
      {"blank line in the middle", "a\n\nb", {{"a"}, {""}, {"b"}}},
      {"text after a closing quote joins the field", "\"ab\"c,d", {{"abc", "d"}}},
      {"a quote inside a bare field is kept", "ab\"c\",d", {{"ab\"c\"", "d"}}},
      {"unclosed quote runs to the end", "\"open,rest\nmore", {{"open,rest\nmore"}}},
      {"empty trailing field", "a,", {{"a", ""}}},
      {"multi-byte text passes through", "नमस्ते;₹5", {{"नमस्ते", "₹5"}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SheetReader::csv(c.text), c.rows) << c.name;
  }
}

TEST(SheetReaderCsv, ReadDropsBlankRowsAndRefusesAFileWithoutCells) {
  // Six lines go in and two come out. The four between hold spaces, empty cells, nothing, and a
  // tab, which is plain white space here because the comma is the separator.
  EXPECT_EQ(SheetReader::read(bytesOf("h1,h2\n , \n,,\n\n\t\nv1,v2\n"), "list.csv"),
            (Rows{{"h1", "h2"}, {"v1", "v2"}}));
  // The last text is a no-break space, a comma and a tab. It counts as empty because the comma
  // also wins its tie with the tab; split at the tab, the first cell would hold the comma.
  for (const std::string text : {"", "\n\n", " , \n,,", "\xC2\xA0,\t"}) {
    try {
      SheetReader::read(bytesOf(text), "list.csv");
      ADD_FAILURE() << "read a sheet without cells: " << text;
    } catch (const UnreadableSheet& e) {
      EXPECT_EQ(e.reason(), "empty");
    }
  }
}

TEST(SheetReaderCsv, RefusesATextOfMoreCellsThanASheetHolds) {
  // Five lines of a million empty cells hold the most there may be; one cell more is too many.
  std::string text;
  // 999,999 commas separate 1,000,000 empty cells, so five lines give exactly 5,000,000.
  for (int line = 0; line < 5; ++line) text += std::string(999999, ',') + "\n";
  // Starts a sixth line with one cell, the 5,000,001st.
  text += "x";
  try {
    SheetReader::read(bytesOf(text), "list.csv");
    ADD_FAILURE() << "read a text of 5,000,001 cells";
  } catch (const UnreadableSheet& e) {
    EXPECT_EQ(e.reason(), "broken");
  }
  // Without the "x" the text ends in a line end, which adds no row, so the limit itself still
  // passes with five rows.
  text.pop_back();
  EXPECT_EQ(SheetReader::csv(text).size(), 5u);
}

TEST(SheetReaderCsv, DecodesUtf8WithoutItsMarkAndFallsBackToLatin1) {
  // UTF-8 with a byte-order mark.
  EXPECT_EQ(SheetReader::read(bytesOf("\xEF\xBB\xBFName,Qty\nCaf\xC3\xA9,1"), "a.csv"),
            (Rows{{"Name", "Qty"}, {"Caf\xC3\xA9", "1"}}));
  // Windows-1252 accents are not UTF-8: every byte becomes one character.
  EXPECT_EQ(SheetReader::read(bytesOf("Jos\xE9;M\xFCller"), "a.csv"), (Rows{{"Jos\xC3\xA9",
                                                                             "M\xC3\xBC"
                                                                             "ller"}}));
  // A mark in a Latin-1 file is three ordinary characters.
  EXPECT_EQ(SheetReader::text(bytesOf("\xEF\xBB\xBF\xE9")), "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9");
  // Overlong forms and encoded surrogates are not UTF-8 either.
  EXPECT_EQ(SheetReader::text(bytesOf("\xC0\xAF")), "\xC3\x80\xC2\xAF");
  // Read as UTF-8 these bytes would be U+D800. As Latin-1 each of the three is a character of its
  // own above 7F and takes two bytes, so six come out.
  EXPECT_EQ(SheetReader::text(bytesOf("\xED\xA0\x80")), "\xC3\xAD\xC2\xA0\xC2\x80");
}

// UTF-16 as a spreadsheet's "Unicode text" writes it, tab-separated after its mark.
std::string utf16(std::u16string_view text, bool bigEndian) {
  // Neither mark contains a NUL, so building the string from a C literal keeps both bytes.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    // The braces make a two-character string, so a zero byte is kept as a character. "N" is 004E
    // and becomes 00 4E in big-endian order, 4E 00 in little-endian.
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

TEST(SheetReaderCsv, ReadsUtf16ByItsMarkAndDropsNuls) {
  // U+1F600 takes two UTF-16 units, which must be joined into one character of four UTF-8 bytes.
  const std::u16string sheet =
      u"Name\tQty\r\nCaf\u00e9 \u0938\u093e\u092c\u0941\u0928\tx"
      u"\U0001F600\r\n";
  const Rows expected{{"Name", "Qty"},
                      {"Caf\xC3\xA9 \xE0\xA4\xB8\xE0\xA4\xBE\xE0\xA4\xAC\xE0\xA5\x81"
                       "\xE0\xA4\xA8",
                       "x\xF0\x9F\x98\x80"}};
  for (const bool bigEndian : {false, true})
    EXPECT_EQ(SheetReader::read(bytesOf(utf16(sheet, bigEndian)), "list.csv"), expected)
        << bigEndian;
  // A surrogate without its pair and a lone last byte are no characters.
  EXPECT_EQ(SheetReader::text(bytesOf(utf16(u"a\xD800"
                                            u"b",
                                            false) +
                                      "c")),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  // NULs inside UTF-8 or Latin-1 text are dropped too.
  EXPECT_EQ(SheetReader::read(bytesOf(std::string("So\0ap,1\n", 8)), "a.csv"),
            (Rows{{"Soap", "1"}}));
  // The length is passed because a string built from the literal alone would stop before the NUL.
  EXPECT_EQ(SheetReader::text(bytesOf(std::string("Jos\xE9\0", 5))), "Jos\xC3\xA9");
}

TEST(SheetReaderCsv, ChoosesTheFormatByNameAndSignature) {
  // Turns the outcome into one word, "read" or the reason of the refusal. Any exception of another
  // type still fails the test.
  const auto reason = [](std::string_view bytes, std::string_view name) -> std::string {
    try {
      SheetReader::read(bytesOf(bytes), name);
      return "read";
    } catch (const UnreadableSheet& e) {
      return e.reason();
    }
  };
  // The name alone refuses an .xls file, in either letter case and even when its bytes start like
  // a zip.
  EXPECT_EQ(reason("a,b", "OLD.XLS"), "xls");
  EXPECT_EQ(reason("PK\x03\x04", "old.xls"), "xls");
  EXPECT_EQ(reason("a,b", "list.XLSX"), "broken");
  // The two letters PK outweigh a .csv name, so this text is opened as a package and fails as one.
  EXPECT_EQ(reason("PK,not a zip", "list.csv"), "broken");
  // The last extension counts; an earlier .xlsx in the name does not.
  EXPECT_EQ(reason("a,b", "list.xlsx.csv"), "read");
  // One byte is too short for the signature and is read as text.
  EXPECT_EQ(reason("P", "list.csv"), "read");

  const std::vector<std::uint8_t> workbook = morvane::testing::zipOf(
      {{"xl/worksheets/sheet1.xml",
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Tea</t></is></c>"
        "</row></sheetData></worksheet>"}});
  EXPECT_EQ(SheetReader::read(workbook, "export.txt"), (Rows{{"Tea"}}));
}

TEST(SheetReaderNumber, WritesWholeNumbersPlainlyAndOthersWithTenDecimalsAtMost) {
  // Results are rounded to ten decimals: 0.12345678916 has eleven and ends in 2 instead of 16, and
  // 1.23e-11 becomes 0. Doubles near 12345678901234567 are two apart, hence the final 8. Text that
  // is no finite decimal number, such as 1e400 or 0x10, comes back unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3", "3"},
      {"2.50", "2.5"},
      {"1E3", "1000"},
      {"45000", "45000"},
      {"-7", "-7"},
      {"-0", "0"},
      {" 42 ", "42"},
      {"+5", "5"},
      {"12.5", "12.5"},
      {"0.30000000000000004", "0.3"},
      {"1234567.89", "1234567.89"},
      {"1234567.8900000000001", "1234567.89"},
      {"0.1234567891", "0.1234567891"},
      {"0.12345678916", "0.1234567892"},
      {"1e15", "1000000000000000"},
      {"12345678901234567", "12345678901234568"},
      {"1.23e-11", "0"},
      {"1e-400", "0"},
      {"-0.125", "-0.125"},
      {"1e400", "1e400"},
      {"NaN", "NaN"},
      {"abc", "abc"},
      {"12abc", "12abc"},
      {"", ""},
      {"0x10", "0x10"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(SheetReader::number(text), expected) << text;
  }
}

}  // namespace
}  // namespace morvane
