#include "features/reports/sheet_exports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include <QString>

#include "core/money/money.h"
#include "core/money/plain_rupees.h"
#include "data/export/sheet_writer.h"
#include "features/reports/document/report_doc.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {
namespace {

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

std::int64_t paiseOf(const std::variant<std::int64_t, double>& rupees) {
  return static_cast<std::int64_t>(std::llround(valueOf(rupees) * 100.0));
}

std::string moneyText(const std::variant<std::int64_t, double>& rupees, bool csv) {
  const std::int64_t paise = paiseOf(rupees);
  if (!csv) {
    std::string text = Money(paise).format();
    const std::string rupee = "\u20B9";
    if (const auto at = text.find(rupee); at != std::string::npos) text.erase(at, rupee.size());
    return text;
  }
  return plainRupees(paise);
}

// A row of CSV cells, each guarded and quoted in place.
void writeRow(std::string& out, const std::vector<std::optional<XlsxCell>>& row) {
  PlainRupeesBuffer buffer;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    if (!row[i]) continue;
    if (const auto* text = std::get_if<XlsxText>(&*row[i])) {
      SheetWriter::appendGuardedField(out, text->text);
    } else if (const auto& number = std::get<XlsxNumber>(*row[i]); number.money && !number.date) {
      SheetWriter::appendGuardedField(out, plainRupees(paiseOf(number.value), buffer));
    } else {
      SheetWriter::appendGuardedField(out, SheetExports::text(row[i], true));
    }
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

// The body rows of a streamed sheet's table (the non-empty rows after its header), made a
// page of the sheet at a time: the table asks for its rows in order, once to measure them and
// again to paint them, so one page of the sheet is held at a time.
class BodyRows {
 public:
  // Reads the sheet once to count its body rows and to find the columns (below `columns`)
  // that hold a number in any row after the header.
  BodyRows(const XlsxSheetStream& sheet, std::size_t headerAt, std::size_t columns)
      : sheet_(sheet), headFrom_(headerAt + 1), numeric_(columns, false) {
    pieceStart_.push_back(0);
    const auto read = [this, columns](const std::vector<XlsxRow>& rows, std::size_t from) {
      std::size_t n = 0;
      for (std::size_t r = from; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns && c < rows[r].size(); ++c)
          if (isNumber(rows[r][c])) numeric_[c] = true;
        n += isEmptyRow(rows[r]) ? 0 : 1;
      }
      pieceStart_.push_back(pieceStart_.back() + n);
    };
    read(sheet.head, headFrom_);
    for (std::size_t i = 0; i < sheet.pageCount; ++i) read(sheet.page(i), 0);
    read(sheet.tail, 0);
  }

  std::size_t count() const { return pieceStart_.back(); }
  const std::vector<bool>& numeric() const { return numeric_; }

  // Body row i; the piece it lies in stays held until a row of another piece is asked.
  const XlsxRow& row(std::size_t i) const {
    const auto after = std::upper_bound(pieceStart_.begin(), pieceStart_.end(), i);
    const auto piece = static_cast<std::size_t>(after - pieceStart_.begin()) - 1;
    if (piece != heldPiece_) {
      held_.clear();
      const auto keep = [this](const std::vector<XlsxRow>& rows, std::size_t from) {
        for (std::size_t r = from; r < rows.size(); ++r)
          if (!isEmptyRow(rows[r])) held_.push_back(rows[r]);
      };
      if (piece == 0) {
        keep(sheet_.head, headFrom_);
      } else if (piece <= sheet_.pageCount) {
        keep(sheet_.page(piece - 1), 0);
      } else {
        keep(sheet_.tail, 0);
      }
      heldPiece_ = piece;
    }
    return held_[i - pieceStart_[piece]];
  }

 private:
  const XlsxSheetStream& sheet_;
  std::size_t headFrom_ = 0;
  std::vector<bool> numeric_;
  std::vector<std::size_t> pieceStart_;  // the first body row of each piece, then the count
  mutable std::size_t heldPiece_ = static_cast<std::size_t>(-1);
  mutable std::vector<XlsxRow> held_;
};

// The sheet's title lines and table; none when nothing follows its title block. The table
// reads the sheet's rows when the document is rendered: the sheet must outlive the section.
std::optional<PdfSection> sheetSection(const XlsxSheetStream& sheet, const DocumentTheme& theme) {
  const std::size_t start = headerIndex(sheet.head);
  if (start >= sheet.head.size()) return std::nullopt;
  const SheetRow& header = sheet.head[start];
  const std::size_t columns = header.size();
  auto body = std::make_shared<const BodyRows>(sheet, start, columns);
  const std::vector<bool> numeric = body->numeric();

  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(24)).landscape();
  const QColor grey(0x61, 0x61, 0x61);
  for (std::size_t r = 0; r + 1 < start; ++r) {
    const auto& row = sheet.head[r];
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
  const std::size_t count = body->count();
  table.rowSource = PdfTable::RowSource{
      count, [body = std::move(body), normal = std::move(normal), bold = std::move(bold),
              columns](std::size_t i) {
        const SheetRow& row = body->row(i);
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
  return pdf(streamsOf(sheets), title);
}

QByteArray SheetExports::pdf(const std::vector<XlsxSheetStream>& sheets, const std::string& title) {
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
  if (number.date) return number.dayText();
  if (number.money) return moneyText(number.value, csv);
  return plainNumber(number.value);
}

QByteArray SheetExports::csv(const std::vector<XlsxSheet>& sheets) {
  return csv(streamsOf(sheets));
}

QByteArray SheetExports::csv(const std::vector<XlsxSheetStream>& sheets) {
  std::string out = "\xEF\xBB\xBF";
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const XlsxSheetStream& sheet = sheets[s];
    if (s == 0) {
      sheet.eachRow([&out](const XlsxRow& row) { writeRow(out, row); });
      continue;
    }
    out += '\n';
    out += ReportDoc::csvQuote(sheet.name);
    out += '\n';
    // A later sheet without its title block and separator.
    for (std::size_t r = headerIndex(sheet.head); r < sheet.head.size(); ++r)
      writeRow(out, sheet.head[r]);
    for (std::size_t i = 0; i < sheet.pageCount; ++i)
      for (const XlsxRow& row : sheet.page(i)) writeRow(out, row);
    for (const XlsxRow& row : sheet.tail) writeRow(out, row);
  }
  return QByteArray::fromStdString(out);
}

}  // namespace morvane
