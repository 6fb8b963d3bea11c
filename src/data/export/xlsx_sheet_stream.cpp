/*
 * Converts held sheets to streams and back, and wraps page reads with progress. streamOf moves a
 * sheet's leading rows into the head and leaves the rest to one page callback. watched replaces
 * each sheet's page callback with one that checks for a cancel, reads, then counts a step.
 * heldSheets drains streams through eachRow, which runs those callbacks.
 */
#include "data/export/xlsx_sheet_stream.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace morvane {

bool isEmptyRow(const XlsxRow& row) {
  return std::none_of(row.begin(), row.end(), [](const auto& cell) { return cell.has_value(); });
}

std::size_t headerIndex(const std::vector<XlsxRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (isEmptyRow(rows[i])) return i + 1;
  return rows.size();
}

XlsxSheetStream streamOf(XlsxSheet sheet) {
  XlsxSheetStream stream;
  stream.name = std::move(sheet.name);
  stream.widths = std::move(sheet.widths);
  // With the empty row at index 3, headerIndex gives 4 and the head takes rows 0 to 4, header
  // included. With no empty row, min stops at the row count and the sheet has no page.
  const std::size_t headEnd = std::min(headerIndex(sheet.rows) + 1, sheet.rows.size());
  const auto split = sheet.rows.begin() + static_cast<std::ptrdiff_t>(headEnd);
  stream.head.assign(std::make_move_iterator(sheet.rows.begin()), std::make_move_iterator(split));
  if (split == sheet.rows.end()) return stream;
  // Shared because std::function must be copyable; each call returns a copy, so the page can be
  // read again.
  auto rest = std::make_shared<const std::vector<XlsxRow>>(
      std::make_move_iterator(split), std::make_move_iterator(sheet.rows.end()));
  stream.pageCount = 1;
  stream.page = [rest](std::size_t) { return *rest; };
  return stream;
}

std::vector<XlsxSheetStream> streamsOf(std::vector<XlsxSheet> sheets) {
  std::vector<XlsxSheetStream> out;
  out.reserve(sheets.size());
  for (auto& sheet : sheets) out.push_back(streamOf(std::move(sheet)));
  return out;
}

std::vector<XlsxSheetStream> watched(std::vector<XlsxSheetStream> sheets,
                                     std::shared_ptr<WorkProgress> progress, std::size_t passes) {
  for (XlsxSheetStream& sheet : sheets) {
    // Head and tail rows are not counted: 3 pages and 2 passes add 6.
    progress->addToTotal(sheet.pageCount * passes);
    sheet.page = [page = std::move(sheet.page), progress](std::size_t i) {
      progress->checkCancelled();
      std::vector<XlsxRow> rows = page(i);
      progress->step();
      return rows;
    };
  }
  return sheets;
}

std::vector<XlsxSheet> heldSheets(const std::vector<XlsxSheetStream>& streams) {
  std::vector<XlsxSheet> out;
  out.reserve(streams.size());
  for (const auto& stream : streams) {
    XlsxSheet sheet{stream.name, {}, stream.widths};
    stream.eachRow([&sheet](const XlsxRow& row) { sheet.rows.push_back(row); });
    out.push_back(std::move(sheet));
  }
  return out;
}

}  // namespace morvane
