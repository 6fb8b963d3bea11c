// The CSV form of a report's workbook: the same sheets the workbook export makes, written
// as one text for the viewer's CSV download. Every workbook export gives its sheets one
// shape: a title block, one empty row, a header row, then the body rows.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

#include "data/export/xlsx_sheet_stream.h"
#include "data/export/xlsx_writer.h"

namespace morvane {

class SheetExports {
 public:
  // UTF-8 with a byte-order mark and line feeds: the first sheet whole; every later sheet
  // after an empty line and its name line, without its title block and separator. Every
  // field is quoted and guarded as the report document's CSV is.
  static QByteArray csv(const std::vector<XlsxSheet>& sheets);
  static QByteArray csv(const std::vector<XlsxSheetStream>& sheets);

  // Each sheet with a header row on pages of its own, A4 landscape: its title block as
  // lines, then its header and body rows as a table whose header repeats on every page.
  // A sheet with nothing after its title block adds nothing. Throws when the PDF cannot
  // be made (fonts, painting).
  static QByteArray pdf(const std::vector<XlsxSheet>& sheets, const std::string& title);
  // The same from streamed sheets, which are read a page at a time (three times: for the
  // columns' alignment, to lay the pages out and to paint them); they must outlive the call.
  static QByteArray pdf(const std::vector<XlsxSheetStream>& sheets, const std::string& title);

  // A cell's text: a date as the spreadsheet shows it ("02/04/2025"); money in rupees with
  // two decimals, plain in CSV ("1234.50") and with Indian grouping otherwise
  // ("1,23,456.50"); other numbers whole when they are, else in the shortest form that
  // reads back the same.
  static std::string text(const std::optional<XlsxCell>& cell, bool csv);
};

}  // namespace morvane
