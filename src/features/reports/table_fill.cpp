// The columns are fitted on a table holding only the widest rows, then the table is filled
// with every row; filling leaves the column widths as they are.
#include "features/reports/table_fill.h"

#include <QFontMetricsF>
#include <QTableWidget>

#include <set>

namespace morvane {
namespace {

// The rows holding the widest text of some column, in row order.
std::set<std::size_t> widestRows(const QFontMetricsF& metrics,
                                 const std::vector<std::vector<QString>>& rows, int columns) {
  std::set<std::size_t> chosen;
  for (int c = 0; c < columns; ++c) {
    const auto column = static_cast<std::size_t>(c);
    qreal widest = -1;
    std::size_t at = rows.size();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (column >= rows[r].size()) continue;
      const qreal width = metrics.horizontalAdvance(rows[r][column]);
      if (width > widest) {
        widest = width;
        at = r;
      }
    }
    if (at < rows.size()) chosen.insert(at);
  }
  return chosen;
}

void put(QTableWidget& table, int row, const std::vector<QString>& cells,
         const std::vector<bool>& rightAligned) {
  for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(table.columnCount());
       ++c) {
    auto* item = new QTableWidgetItem(cells[c]);
    if (c < rightAligned.size() && rightAligned[c])
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table.setItem(row, static_cast<int>(c), item);
  }
}

}  // namespace

void fillAndFitTable(QTableWidget& table, const std::vector<std::vector<QString>>& rows,
                     const std::vector<bool>& rightAligned) {
  table.ensurePolished();
  const std::set<std::size_t> widest =
      widestRows(QFontMetricsF(table.font()), rows, table.columnCount());
  table.clearContents();
  table.setRowCount(static_cast<int>(widest.size()));
  int row = 0;
  for (const std::size_t r : widest) put(table, row++, rows[r], rightAligned);
  table.resizeColumnsToContents();
  table.clearContents();
  table.setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    put(table, static_cast<int>(r), rows[r], rightAligned);
}

}  // namespace morvane
