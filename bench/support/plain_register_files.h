// A register's CSV and XLSX downloads written the plain way from the plain
// register's rows (plain_register.h): the CSV straight into one text, the workbook's
// worksheets by the workbook's own part writer, a row of cells at a time as the statement
// steps. Both give the download's layout: a title block, an empty row, the header, the
// bills and a totals row after an empty row; then the products sheet.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

#include "data/export/xlsx_writer.h"
#include "features/reports/document/report_doc.h"
#include "plain_register.h"

namespace morvane::bench {

inline QByteArray plainRegisterCsv(PlainRegister& reg) {
  std::string out = "\xEF\xBB\xBF";
  std::string text;
  const auto row = [&](const PlainRow& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out += ',';
      plainText(cells[c], true, text);
      out += ReportDoc::csvQuote(text);
    }
    out += '\n';
  };
  const auto line = [&](const std::string& text) { out += ReportDoc::csvQuote(text) + "\n"; };
  const auto headings = [&](const std::vector<std::string>& names) {
    for (std::size_t c = 0; c < names.size(); ++c) {
      if (c > 0) out += ',';
      out += ReportDoc::csvQuote(names[c]);
    }
    out += '\n';
  };
  for (const std::string& title : reg.titleLines()) line(title);
  out += '\n';
  headings(reg.billHeadings());
  reg.eachBill(row);
  out += '\n';
  row(reg.totals());
  out += '\n';
  line("Products");
  headings(reg.lineHeadings());
  reg.eachLine(row);
  return QByteArray::fromStdString(out);
}

inline std::optional<XlsxCell> plainXlsxCell(const PlainCell& cell) {
  switch (cell.kind) {
    case PlainCell::Kind::none:
      return std::nullopt;
    case PlainCell::Kind::text:
      return XlsxText{cell.text, cell.bold};
    case PlainCell::Kind::money:
      return XlsxNumber::paise(cell.whole, cell.bold);
    case PlainCell::Kind::day: {
      XlsxNumber day{cell.whole};
      day.date = true;
      return day;
    }
    case PlainCell::Kind::number:
      return XlsxNumber{cell.real};
  }
  return std::nullopt;
}

inline QByteArray plainRegisterXlsx(PlainRegister& reg) {
  constexpr std::size_t kRowsBetweenWrites = 2000;
  std::vector<std::optional<XlsxCell>> cells;
  const auto add = [&cells](XlsxWorksheetPart& part, std::size_t& rows, const PlainRow& row) {
    cells.clear();
    for (const PlainCell& cell : row) cells.push_back(plainXlsxCell(cell));
    part.add(cells);
    if (++rows % kRowsBetweenWrites == 0) part.flush();
  };
  const auto head = [&reg](XlsxWorksheetPart& part, const std::vector<std::string>& headings) {
    const std::vector<std::string> title = reg.titleLines();
    for (std::size_t r = 0; r < title.size(); ++r) part.add({XlsxText{title[r], r == 0}});
    part.add({});
    std::vector<std::optional<XlsxCell>> row;
    for (const std::string& heading : headings) row.emplace_back(XlsxText{heading, true});
    part.add(row);
  };

  const std::vector<std::string> billHeadings = reg.billHeadings();
  std::map<int, double> widths;
  for (std::size_t c = 0; c < billHeadings.size(); ++c)
    widths[static_cast<int>(c)] =
        billHeadings[c] == reg.partyHeading() || billHeadings[c] == "Notes" ? 28 : 16;
  std::vector<XlsxWorksheetPart> parts;
  XlsxWorksheetPart& bills = parts.emplace_back(widths);
  head(bills, billHeadings);
  std::size_t rows = 0;
  reg.eachBill([&](const PlainRow& row) { add(bills, rows, row); });
  bills.add({});
  add(bills, rows, reg.totals());
  bills.flush();

  XlsxWorksheetPart& lines = parts.emplace_back(std::map<int, double>{{2, 28}, {3, 28}});
  head(lines, reg.lineHeadings());
  reg.eachLine([&](const PlainRow& row) { add(lines, rows, row); });
  lines.flush();
  const auto bytes = XlsxWriter::build({reg.sheetName(), "Products"}, std::move(parts));
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

}  // namespace morvane::bench
