#include "features/reports/sheet_exports.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <QString>

#include "core/money/money.h"
#include "features/reports/document/report_doc.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {
namespace {

bool emptyRow(const std::vector<std::optional<XlsxCell>>& row) {
  for (const auto& cell : row)
    if (cell) return false;
  return true;
}

// Index of the first row after the title block and its separator.
std::size_t restStart(const XlsxSheet& sheet) {
  for (std::size_t i = 0; i < sheet.rows.size(); ++i)
    if (emptyRow(sheet.rows[i])) return i + 1;
  return sheet.rows.size();
}

double valueOf(const std::variant<std::int64_t, double>& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
  return std::get<double>(value);
}

std::string plainNumber(const std::variant<std::int64_t, double>& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  const double real = std::get<double>(value);
  if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.0e15)
    return std::to_string(static_cast<std::int64_t>(real));
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), real);
  return std::string(buffer.data(), result.ptr);
}

std::string moneyText(double rupees, bool csv) {
  const auto paise = static_cast<std::int64_t>(std::llround(rupees * 100.0));
  if (!csv) {
    std::string text = Money(paise).format();
    const std::string rupee = "\u20B9";
    if (const auto at = text.find(rupee); at != std::string::npos) text.erase(at, rupee.size());
    return text;
  }
  const std::int64_t whole = paise < 0 ? -paise : paise;
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", paise < 0 ? "-" : "",
                static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
  return text;
}

void writeRow(std::string& out, const std::vector<std::optional<XlsxCell>>& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    out += ReportDoc::csvQuote(SheetExports::text(row[i], true));
  }
  out += '\n';
}

using SheetRow = std::vector<std::optional<XlsxCell>>;

bool isNumber(const std::optional<XlsxCell>& cell) {
  return cell && std::holds_alternative<XlsxNumber>(*cell);
}

bool boldRow(const SheetRow& row) {
  for (const auto& cell : row) {
    if (!cell) continue;
    if (const auto* t = std::get_if<XlsxText>(&*cell); t && t->bold) return true;
    if (const auto* n = std::get_if<XlsxNumber>(&*cell); n && n->bold) return true;
  }
  return false;
}

PdfBlock cellBlock(const std::string& text, const PdfTextStyle& style) {
  PdfBox box;
  box.padding = PageMargins{2, 3, 2, 3};
  box.children.push_back(pdfText(QString::fromStdString(text), style));
  return box;
}

// The sheet's title lines and table; none when nothing follows its title block. The table
// reads the sheet's rows when the document is rendered: the sheet must outlive the section.
std::optional<PdfSection> sheetSection(const XlsxSheet& sheet, const DocumentTheme& theme) {
  const std::size_t start = restStart(sheet);
  if (start >= sheet.rows.size()) return std::nullopt;
  const SheetRow& header = sheet.rows[start];
  const std::size_t columns = header.size();
  std::vector<const SheetRow*> body;
  for (std::size_t r = start + 1; r < sheet.rows.size(); ++r)
    if (!emptyRow(sheet.rows[r])) body.push_back(&sheet.rows[r]);
  std::vector<bool> numeric(columns, false);
  for (std::size_t c = 0; c < columns; ++c)
    for (std::size_t r = start + 1; r < sheet.rows.size(); ++r)
      if (c < sheet.rows[r].size() && isNumber(sheet.rows[r][c])) numeric[c] = true;

  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(24)).landscape();
  const QColor grey(0x61, 0x61, 0x61);
  for (std::size_t r = 0; r + 1 < start; ++r) {
    const auto& row = sheet.rows[r];
    const std::string line = row.empty() ? std::string() : SheetExports::text(row.front(), false);
    section.body.push_back(
        r == 0 ? pdfText(QString::fromStdString(line), theme.bold.withSize(12))
               : pdfText(QString::fromStdString(line), theme.normal.withSize(8).withColor(grey)));
  }
  section.body.push_back(pdfGap(10));

  PdfTable table;
  table.columns.assign(columns, PdfTableColumn{});
  table.paddingPt = 0;
  table.keepWordsWhole = true;
  table.headerFill = QColor(0xEE, 0xEE, 0xEE);
  table.grid = PdfLineStyle{0.5, QColor(0xE0, 0xE0, 0xE0), false};
  const auto styleFor = [&](std::size_t c, const PdfTextStyle& base) {
    return base.withSize(7).withAlign(numeric[c] ? PdfAlign::right : PdfAlign::left);
  };
  std::vector<PdfBlock> heading;
  for (std::size_t c = 0; c < columns; ++c)
    heading.push_back(cellBlock(SheetExports::text(header[c], false), styleFor(c, theme.bold)));
  table.header.push_back(std::move(heading));
  // The body rows are made from the sheet as their page is laid out or painted: a year's
  // register would not fit in memory as blocks.
  std::vector<PdfTextStyle> normal;
  std::vector<PdfTextStyle> bold;
  for (std::size_t c = 0; c < columns; ++c) {
    normal.push_back(styleFor(c, theme.normal));
    bold.push_back(styleFor(c, theme.bold));
  }
  const std::size_t count = body.size();
  table.rowSource = PdfTable::RowSource{
      count, [body = std::move(body), normal = std::move(normal), bold = std::move(bold),
              columns](std::size_t i) {
        const SheetRow& row = *body[i];
        const std::vector<PdfTextStyle>& styles = boldRow(row) ? bold : normal;
        std::vector<PdfBlock> cells;
        cells.reserve(columns);
        for (std::size_t c = 0; c < columns; ++c) {
          const std::optional<XlsxCell> cell = c < row.size() ? row[c] : std::nullopt;
          cells.push_back(cellBlock(SheetExports::text(cell, false), styles[c]));
        }
        return cells;
      }};
  section.body.push_back(std::move(table));
  section.body.push_back(PdfRule{PdfLineStyle{0.5, QColor(0xBD, 0xBD, 0xBD), false}});
  return section;
}

}  // namespace

QByteArray SheetExports::pdf(const std::vector<XlsxSheet>& sheets, const std::string& title) {
  const DocumentTheme& theme = DocumentPdfs::theme();
  PdfDocument document{QString::fromStdString(title), QString(), {}};
  for (const auto& sheet : sheets)
    if (auto section = sheetSection(sheet, theme)) document.sections.push_back(std::move(*section));
  if (document.sections.empty()) {
    // A document needs a page: one without a table says only the title.
    PdfSection empty;
    empty.format = PageFormat::a4(PageMargins::all(24)).landscape();
    empty.body.push_back(pdfText(QString::fromStdString(title), theme.bold.withSize(12)));
    document.sections.push_back(std::move(empty));
  }
  return document.render();
}

std::string SheetExports::text(const std::optional<XlsxCell>& cell, bool csv) {
  if (!cell) return {};
  if (const auto* t = std::get_if<XlsxText>(&*cell)) return t->text;
  const auto& number = std::get<XlsxNumber>(*cell);
  if (number.money) return moneyText(valueOf(number.value), csv);
  return plainNumber(number.value);
}

QByteArray SheetExports::csv(const std::vector<XlsxSheet>& sheets) {
  std::string out = "\xEF\xBB\xBF";
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const XlsxSheet& sheet = sheets[s];
    std::size_t first = 0;
    if (s > 0) {
      out += '\n';
      out += ReportDoc::csvQuote(sheet.name);
      out += '\n';
      first = restStart(sheet);
    }
    for (std::size_t r = first; r < sheet.rows.size(); ++r) writeRow(out, sheet.rows[r]);
  }
  return QByteArray::fromStdString(out);
}

}  // namespace morvane
