// Fills a report's table and sizes its columns to their contents. The widths come out as
// resizeColumnsToContents gives them over every row, but the view's own measure (its
// delegate, through the style) runs only on the widest text of each column, picked by the
// font's advance, which orders single-line texts as that measure does: a report shows
// hundreds of rows of many columns, and measuring each cell held the UI thread.
#pragma once

#include <QString>

#include <vector>

class QTableWidget;

namespace morvane {

// rows[r][c] is the text of a cell; a column whose flag is set is aligned right.
void fillAndFitTable(QTableWidget& table, const std::vector<std::vector<QString>>& rows,
                     const std::vector<bool>& rightAligned);

}  // namespace morvane
