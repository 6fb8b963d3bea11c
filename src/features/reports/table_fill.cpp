// The columns are fitted on a table holding only the widest rows, then the table is filled
// with every row; filling leaves the column widths as they are. When the columns so fitted
// are wider together than the view, the widest columns of words give up the difference,
// each down to half its width at most, and their cut cells end in "…" with the whole text
// as tooltip; a column of figures keeps its width, and the table scrolls instead.
#include "features/reports/table_fill.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <numeric>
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
    item->setToolTip(cells[c]);
    if (c < rightAligned.size() && rightAligned[c])
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table.setItem(row, static_cast<int>(c), item);
  }
}

// A figure (an amount, a quantity, a rate, a date): digits and the marks written between
// them. A column of figures is never narrowed: a figure cut reads as another one.
bool isFigure(const QString& text) {
  bool digit = false;
  for (const QChar c : text.trimmed()) {
    if (c.isDigit()) {
      digit = true;
    } else if (!QStringLiteral(".,%\u20B9\u2212-+ /()").contains(c)) {
      return false;
    }
  }
  return digit;
}

std::vector<bool> figureColumns(const std::vector<std::vector<QString>>& rows, int columns) {
  std::vector<bool> figures(static_cast<std::size_t>(std::max(0, columns)), true);
  std::vector<bool> any(figures.size(), false);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size() && c < figures.size(); ++c) {
      if (row[c].trimmed().isEmpty()) continue;
      any[c] = true;
      figures[c] = figures[c] && isFigure(row[c]);
    }
  for (std::size_t c = 0; c < figures.size(); ++c) figures[c] = figures[c] && any[c];
  return figures;
}

constexpr const char* kFittedWidths = "morvane-fitted-widths";
constexpr const char* kFigureColumns = "morvane-figure-columns";
constexpr const char* kFitsView = "morvane-fits-view";

// Narrows the widest columns of the table until they fit its view, from the widths they
// were fitted to.
void fitWithinView(QTableWidget& table) {
  const QVariantList fitted = table.property(kFittedWidths).toList();
  if (fitted.size() != table.columnCount()) return;
  std::vector<int> widths;
  for (const QVariant& width : fitted) widths.push_back(width.toInt());
  const QVariantList figures = table.property(kFigureColumns).toList();
  int excess = std::accumulate(widths.begin(), widths.end(), 0) - table.viewport()->width();
  std::vector<int> order(widths.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return widths[a] > widths[b]; });
  for (const int column : order) {
    if (excess <= 0) break;
    if (column < figures.size() && figures[column].toBool()) continue;
    const int give = std::min(excess, widths[std::size_t(column)] / 2);
    widths[std::size_t(column)] -= give;
    excess -= give;
  }
  for (int c = 0; c < table.columnCount(); ++c)
    if (table.horizontalHeader()->sectionSize(c) != widths[std::size_t(c)])
      table.horizontalHeader()->resizeSection(c, widths[std::size_t(c)]);
}

// Fits the columns again whenever the view changes its width.
class FitsView : public QObject {
 public:
  explicit FitsView(QTableWidget& table) : QObject(&table), table_(table) {
    table.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) fitWithinView(table_);
    return false;
  }

 private:
  QTableWidget& table_;
};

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
  QVariantList fitted;
  for (int c = 0; c < table.columnCount(); ++c) fitted << table.horizontalHeader()->sectionSize(c);
  table.setProperty(kFittedWidths, fitted);
  QVariantList figures;
  for (const bool figure : figureColumns(rows, table.columnCount())) figures << figure;
  table.setProperty(kFigureColumns, figures);
  if (!table.property(kFitsView).toBool()) {
    new FitsView(table);
    table.setProperty(kFitsView, true);
  }
  fitWithinView(table);
  table.clearContents();
  table.setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    put(table, static_cast<int>(r), rows[r], rightAligned);
}

}  // namespace morvane
