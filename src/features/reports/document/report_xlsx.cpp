// The report document as a one-sheet workbook: money as numbers of rupees in the money
// format, counts, quantities and percentages as numbers, everything else as its CSV text
// (so dates read day/month/year and long codes keep their tab).
#include "data/export/xlsx_writer.h"
#include "features/reports/document/report_doc.h"

namespace morvane {

namespace {

// Joins several lambdas into one callable for std::visit; a lambda that takes the exact kind is
// preferred to the generic one.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

using XlsxRow = std::vector<std::optional<XlsxCell>>;

XlsxCell cellOf(const Cell& cell) {
  return std::visit(Overloaded{
                        [](const MoneyCell& c) -> XlsxCell { return XlsxNumber::paise(c.value); },
                        [](const NumberCell& c) -> XlsxCell {
                          return XlsxNumber{c.value, false, false};
                        },
                        [](const QtyCell& c) -> XlsxCell {
                          // Whole quantities stay integers and the others become fractions: 3000
                          // thousandths give 3, 2500 give 2.5.
                          if (c.value % 1000 == 0) return XlsxNumber{c.value / 1000, false, false};
                          return XlsxNumber{static_cast<double>(c.value) / 1000.0, false, false};
                        },
                        [](const PercentCell& c) -> XlsxCell {
                          // A percentage without a value becomes an empty text cell, so it cannot
                          // be read as zero.
                          if (!c.value) return XlsxText{"", false};
                          // 1850 basis points become the number 18.5.
                          return XlsxNumber{static_cast<double>(*c.value) / 100.0, false, false};
                        },
                        [&cell](const auto&) -> XlsxCell {
                          // Texts, codes and dates land here, as would a kind added to the variant
                          // without a lambda of its own. The outer cell is captured because csv
                          // belongs to Cell, not to the kind.
                          return XlsxText{cell.csv(), false};
                        },
                    },
                    cell.kind());
}

XlsxRow textRow(const std::string& text, bool bold) { return {XlsxCell{XlsxText{text, bold}}}; }

}  // namespace

// The length is counted in UTF-8 characters, not bytes: 31 characters of three bytes each are all
// kept, as 93 bytes. The replaced signs are ASCII, so they never match a byte inside a longer
// character.
std::string ReportDoc::sheetNameOf(const std::string& title) {
  std::string name;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(title[i]);
    // Continuation bytes have the form 10xxxxxx; any other byte starts a character.
    const bool starts = (byte & 0xC0) != 0x80;
    // The cut comes only where the 32nd character would start, so the last one kept still gets all
    // its bytes.
    if (starts && characters == 31) break;
    if (starts) ++characters;
    const bool replaced = std::string_view(":\\/?*[]").find(title[i]) != std::string_view::npos;
    name += replaced ? ' ' : title[i];
  }
  return name;
}

QByteArray ReportDoc::toXlsx() const {
  XlsxSheet sheet;
  sheet.name = sheetNameOf(title_);
  sheet.widths = {{0, 24}, {1, 20}, {2, 16}, {3, 40}};
  sheet.rows.push_back(textRow(title_, true));
  sheet.rows.push_back(textRow(subtitle_, false));
  if (!summary_.empty()) {
    sheet.rows.push_back({});
    for (const SummaryLine& line : summary_) {
      sheet.rows.push_back({XlsxCell{XlsxText{line.label, false}}, cellOf(line.value)});
    }
  }
  for (const ReportSection& section : sections_) {
    sheet.rows.push_back({});
    sheet.rows.push_back(textRow(section.title, true));
    XlsxRow headings;
    for (const std::string& heading : section.headers) headings.push_back(XlsxText{heading, true});
    sheet.rows.push_back(std::move(headings));
    for (std::size_t r = 0; r < section.rowCount(); ++r) {
      // The cells are built inside the call, as a packed or paged row is gone once withRow
      // returns.
      section.withRow(r, [&sheet](const std::vector<Cell>& row) {
        XlsxRow cells;
        for (const Cell& cell : row) cells.push_back(cellOf(cell));
        sheet.rows.push_back(std::move(cells));
      });
    }
  }
  for (const std::string& note : notes_) {
    sheet.rows.push_back({});
    sheet.rows.push_back(textRow(note, false));
  }
  const std::vector<std::uint8_t> bytes = XlsxWriter::build({sheet});
  // QByteArray copies the bytes, so the local vector may end with the function.
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

}  // namespace morvane
