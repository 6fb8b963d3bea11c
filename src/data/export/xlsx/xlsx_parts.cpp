// Builds each workbook part as one text buffer. The fixed parts are constant text; the
// worksheet writes inline strings so nothing is indexed while writing. Numbers are written
// in C-locale decimal whatever the process locale is.
#include "data/export/xlsx/xlsx_parts.h"

#include <array>
#include <charconv>
#include <cmath>

#include "data/import/sheet/utf8_text.h"

namespace morvane::xlsx {
namespace {

constexpr std::string_view kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kPackageRels =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves both as the namespace of the workbook's r: prefix and as the stem of the relationship
// types, which append "/worksheet", "/styles" or "/officeDocument".
constexpr std::string_view kOfficeRels =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string part(std::string_view body) {
  std::string text(kDeclaration);
  text += body;
  return text;
}

// The shortest decimal that reads back as the same double, with a plain exponent (1e-7).
std::string shortestDecimal(double value) {
  // The shortest form of a double needs at most 24 characters, so the conversion cannot run out of
  // room and its error code is not looked at.
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), result.ptr);
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  // Drops the exponent's plus sign and leading zeros but keeps at least one digit: "1e-07" becomes
  // "1e-7" and "1e+20" becomes "1e20".
  std::size_t digits = e + 1;
  if (digits < text.size() && text[digits] == '+') text.erase(digits, 1);
  if (digits < text.size() && text[digits] == '-') ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

std::string numberText(const std::variant<std::int64_t, double>& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  const double real = std::get<double>(value);
  // Catches negative zero as well, which would otherwise be written as "-0".
  if (real == 0) return "0";
  // Whole values are written out without an exponent, so 1e20 becomes a 1 and twenty zeros. The
  // largest double has 309 digits, which with a sign fits the buffer.
  if (std::isfinite(real) && std::trunc(real) == real) {
    std::array<char, 400> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), real, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
  }
  return shortestDecimal(real);
}

// Gives a whole width a decimal part, 12 becoming "12.0". A text that already has a point or an
// exponent stays as it is.
std::string widthText(double width) {
  std::string text = shortestDecimal(width);
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

void writeCell(std::string& out, const XlsxCell& cell, const std::string& reference) {
  const int style = styleOf(cell);
  if (const auto* text = std::get_if<XlsxText>(&cell)) {
    // An empty text without a style leaves no cell at all. The gap does no harm, because each
    // written cell carries its own reference. An empty bold text is still written to keep its
    // style.
    if (text->text.empty() && style == 0) return;
    out += "<c r=\"" + reference + "\" t=\"inlineStr\"";
    if (style != 0) out += " s=\"" + std::to_string(style) + "\"";
    // Without xml:space a reader may drop the spaces at the ends of the text.
    out += "><is><t xml:space=\"preserve\">" + escapeText(text->text) + "</t></is></c>";
    return;
  }
  const auto& number = std::get<XlsxNumber>(cell);
  out += "<c r=\"" + reference + "\"";
  if (style != 0) out += " s=\"" + std::to_string(style) + "\"";
  out += "><v>" + numberText(number.value) + "</v></c>";
}

}  // namespace

// Declares the content type of each part. The sheets are numbered from 1, and these part names
// must agree with the targets in workbookRelationships.
std::string contentTypes(std::size_t sheetCount) {
  std::string body =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  for (std::size_t i = 1; i <= sheetCount; ++i) {
    body += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
            ".xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  }
  body += "</Types>";
  return part(body);
}

std::string packageRelationships() {
  std::string body = "<Relationships xmlns=\"";
  body += kPackageRels;
  body += "\"><Relationship Id=\"rId1\" Type=\"";
  body += kOfficeRels;
  body += "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  return part(body);
}

// The names go into the attribute as given, so they must already have passed through escapeText;
// sheetName alone does not escape. Sheet n refers to rIdn, which workbookRelationships must point
// at the same sheet.
std::string workbook(const std::vector<std::string>& escapedNames) {
  std::string body = "<workbook xmlns=\"";
  body += kMain;
  body += "\" xmlns:r=\"";
  body += kOfficeRels;
  body += "\"><sheets>";
  for (std::size_t i = 0; i < escapedNames.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    body += "<sheet name=\"" + escapedNames[i] + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
  }
  body += "</sheets></workbook>";
  return part(body);
}

std::string workbookRelationships(std::size_t sheetCount) {
  std::string body = "<Relationships xmlns=\"";
  body += kPackageRels;
  body += "\">";
  for (std::size_t i = 1; i <= sheetCount; ++i) {
    const std::string n = std::to_string(i);
    body += "<Relationship Id=\"rId" + n + "\" Type=\"" + std::string(kOfficeRels) +
            "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  // The styles take the first id after the sheets: with two sheets these hold rId1 and rId2, and
  // the styles get rId3.
  body += "<Relationship Id=\"rId" + std::to_string(sheetCount + 1) + "\" Type=\"" +
          std::string(kOfficeRels) + "/styles\" Target=\"styles.xml\"/></Relationships>";
  return part(body);
}

// The order of the five cellXfs entries is what styleOf returns: 0 plain, 1 bold, 2 money, 3 bold
// money, 4 date. A new style goes at the end, with the count raised, or existing numbers would
// point at other formats. The first two fills are the ones Excel reserves for itself.
std::string styles() {
  std::string body = "<styleSheet xmlns=\"";
  body += kMain;
  body +=
      "\"><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/>"
      "<numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
      "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "</cellStyleXfs><cellXfs count=\"5\">"
      "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
      "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
      "applyNumberFormat=\"1\"/>"
      "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
      "applyNumberFormat=\"1\" applyFont=\"1\"/>"
      "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
      "applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
  return part(body);
}

// Leaves sheetData open, for worksheetRow to fill and worksheetEnd to close. It writes the
// declaration itself instead of calling part, since the body is not complete yet.
std::string worksheetStart(const std::map<int, double>& widths) {
  std::string body(kDeclaration);
  body += "<worksheet xmlns=\"";
  body += kMain;
  body += "\">";
  // The format does not allow an empty cols element, so it is left out when no width is set.
  if (!widths.empty()) {
    body += "<cols>";
    // The map's keys are zero-based columns, and its ascending order puts the col elements in
    // column order. Key 0 gives min and max 1.
    for (const auto& [column, width] : widths) {
      const std::string n = std::to_string(column + 1);
      body += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + widthText(width) +
              "\" customWidth=\"1\"/>";
    }
    body += "</cols>";
  }
  body += "<sheetData>";
  return body;
}

// Appends one row to a started sheet. The index is zero-based and must rise from call to call, as
// rows are expected in ascending order.
void worksheetRow(std::string& out, std::size_t index, const XlsxRow& cells) {
  const std::string rowNumber = std::to_string(index + 1);
  out += "<row r=\"" + rowNumber + "\">";
  for (std::size_t j = 0; j < cells.size(); ++j) {
    // An unset cell is skipped but still takes up its column: in row index 0, a value at j = 1 is
    // written as B1 whether or not A1 exists.
    if (cells[j]) writeCell(out, *cells[j], columnLetters(j + 1) + rowNumber);
  }
  out += "</row>";
}

std::string_view worksheetEnd() { return "</sheetData></worksheet>"; }

// Builds the whole sheet in memory from the same three pieces that a caller can use to write it
// row by row.
std::string worksheet(const XlsxSheet& sheet) {
  std::string body = worksheetStart(sheet.widths);
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) worksheetRow(body, r, sheet.rows[r]);
  body += worksheetEnd();
  return body;
}

// Replaces the characters Excel forbids in sheet names before trimming, so "[Q1]" becomes "Q1" and
// a name made only of such characters falls back to "Sheet". The limit of 31 is counted in UTF-16
// units, as Excel counts it, not in bytes.
std::string sheetName(std::string_view name) {
  std::string replaced(name);
  for (char& ch : replaced) {
    if (std::string_view(":\\/?*[]").find(ch) != std::string_view::npos) ch = ' ';
  }
  const std::string cut(sheet::utf16Prefix(sheet::trimSpace(replaced), 31));
  return cut.empty() ? "Sheet" : cut;
}

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and be dropped by the next
    // test as a control character.
    const auto b = static_cast<unsigned char>(ch);
    // XML 1.0 cannot hold these control characters even as references, so they are left out.
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') continue;
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Quotes are escaped too, so that the result also fits inside an attribute such as a sheet's
      // name.
      case '"':
        out += "&quot;";
        break;
      case '\r':
        // A reader folds a bare carriage return into a line feed; a reference survives.
        out += "&#13;";
        break;
      default:
        out.push_back(ch);
    }
  }
  return out;
}

// Takes a one-based column and builds the letters from the right. There is no zero digit, hence
// the minus one: 28 gives 27 % 26 = 1, 'B', then 27 / 26 = 1, 'A', so "AB", while 26 stays "Z".
// Zero gives an empty text.
std::string columnLetters(std::size_t column) {
  std::string letters;
  while (column > 0) {
    const std::size_t digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

// The result is an index into the cellXfs list in styles(), so the two must change together. A
// date wins over money and bold: a bold date is still 4.
int styleOf(const XlsxCell& cell) {
  if (const auto* text = std::get_if<XlsxText>(&cell)) return text->bold ? 1 : 0;
  const auto& number = std::get<XlsxNumber>(cell);
  if (number.date) return 4;
  if (number.money) return number.bold ? 3 : 2;
  return number.bold ? 1 : 0;
}

}  // namespace morvane::xlsx
