// A workbook sheet whose rows are made as a writer reads them, a page at a time, so that a
// sheet of a year's bills is never held whole: the writers of XLSX, CSV and PDF read sheets
// this way. A sheet that is held whole is read the same way (streamOf), so every writer has
// one road. Reading the rows of a stream gives the rows of the sheet it stands for, in
// order: its head, then its pages in order, then its tail.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/progress/work_progress.h"
#include "data/export/xlsx_writer.h"

namespace morvane {

using XlsxRow = std::vector<std::optional<XlsxCell>>;

struct XlsxSheetStream {
  std::string name;
  std::map<int, double> widths;
  // The rows before the pages: the title block, its separator and the header row of a
  // report's sheet.
  std::vector<XlsxRow> head;
  std::size_t pageCount = 0;
  // The rows of page i (below pageCount); the same rows each time it is asked, in any order.
  std::function<std::vector<XlsxRow>(std::size_t)> page;
  // The rows after the pages (a totals row).
  std::vector<XlsxRow> tail;

  // Calls use(row) for every row of the sheet in order.
  template <class Use>
  void eachRow(Use&& use) const {
    for (const XlsxRow& row : head) use(row);
    for (std::size_t i = 0; i < pageCount; ++i)
      for (const XlsxRow& row : page(i)) use(row);
    for (const XlsxRow& row : tail) use(row);
  }
};

// The first row after a sheet's title block and the empty row that ends it: the header row.
// The rows' count when no row is empty.
std::size_t headerIndex(const std::vector<XlsxRow>& rows);
bool isEmptyRow(const XlsxRow& row);

// A held sheet as a stream: its rows up to its header row as the head, the rest as one page.
XlsxSheetStream streamOf(XlsxSheet sheet);
std::vector<XlsxSheetStream> streamsOf(std::vector<XlsxSheet> sheets);
// The streams with every page read counted on progress, which stops the read with
// WorkCancelled at the next page after a cancel. A writer that reads the pages `passes` times
// finds progress's total grown by every page that many times.
std::vector<XlsxSheetStream> watched(std::vector<XlsxSheetStream> sheets,
                                     std::shared_ptr<WorkProgress> progress, std::size_t passes);
// Every row of the streams, held.
std::vector<XlsxSheet> heldSheets(const std::vector<XlsxSheetStream>& streams);

}  // namespace morvane
