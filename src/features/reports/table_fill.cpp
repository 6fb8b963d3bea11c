// The columns are fitted on a table holding only the widest rows, then the table is filled
// with every row; filling leaves the column widths as they are. When the columns so fitted
// are wider together than the view, the widest columns of words give up the difference,
// each down to half its width at most, and their cut cells end in "…" with the whole text
// as tooltip. A column of figures never narrows below its figures: only the room its
// heading takes beyond them goes, the heading then written on two lines; what is still too
// wide scrolls.
#include "features/reports/table_fill.h"

#include <QEvent>
#include <QFontMetrics>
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
constexpr const char* kHeadings = "morvane-headings";
constexpr const char* kCellWidths = "morvane-cell-widths";
constexpr const char* kTwoLineWidths = "morvane-two-line-widths";
constexpr const char* kFitsView = "morvane-fits-view";

// A heading broken at the blank that leaves its two lines the most even; one without a
// blank stays whole.
QString onTwoLines(const QString& heading, const QFontMetrics& metrics) {
  int best = -1;
  int widest = 0;
  for (int at = heading.indexOf(QLatin1Char(' ')); at >= 0;
       at = heading.indexOf(QLatin1Char(' '), at + 1)) {
    const int wide = std::max(metrics.horizontalAdvance(heading.left(at)),
                              metrics.horizontalAdvance(heading.mid(at + 1)));
    if (best < 0 || wide < widest) {
      best = at;
      widest = wide;
    }
  }
  if (best < 0) return heading;
  return heading.left(best) + QLatin1Char('\n') + heading.mid(best + 1);
}

void setHeading(QTableWidget& table, int column, const QString& text) {
  QTableWidgetItem* head = table.horizontalHeaderItem(column);
  if (!head || head->text() == text) return;
  head->setText(text);
}

// What each column needs for its cells alone, and with its heading on two lines; measured
// on the table as it was fitted.
void measureHeadings(QTableWidget& table) {
  QVariantList headings, cells, twoLines;
  const QFontMetrics metrics(table.horizontalHeader()->font());
  QHeaderView& header = *table.horizontalHeader();
  for (int c = 0; c < table.columnCount(); ++c) {
    const QTableWidgetItem* head = table.horizontalHeaderItem(c);
    const QString heading = head ? head->text() : QString();
    headings << heading;
    // The view's own measure of the cells, without the heading (public on the base class).
    cells << static_cast<const QAbstractItemView&>(table).sizeHintForColumn(c);
    const QString broken = onTwoLines(heading, metrics);
    int wide = header.sectionSize(c);
    if (broken != heading) {
      setHeading(table, c, broken);
      wide = header.sectionSizeHint(c);
      setHeading(table, c, heading);
    }
    twoLines << wide;
  }
  table.setProperty(kHeadings, headings);
  table.setProperty(kCellWidths, cells);
  table.setProperty(kTwoLineWidths, twoLines);
}

// Narrows the widest columns of the table until they fit its view, from the widths they
// were fitted to: first each column whose heading is wider than its cells takes the width
// of its heading on two lines, then the columns of words give up to half their width.
void fitWithinView(QTableWidget& table) {
  const int columns = table.columnCount();
  const QVariantList fitted = table.property(kFittedWidths).toList();
  const QVariantList figures = table.property(kFigureColumns).toList();
  const QVariantList headings = table.property(kHeadings).toList();
  const QVariantList cells = table.property(kCellWidths).toList();
  const QVariantList twoLines = table.property(kTwoLineWidths).toList();
  for (const QVariantList* list : {&fitted, &figures, &headings, &cells, &twoLines})
    if (list->size() != columns) return;
  std::vector<int> widths;
  for (const QVariant& width : fitted) widths.push_back(width.toInt());
  int excess = std::accumulate(widths.begin(), widths.end(), 0) - table.viewport()->width();
  std::vector<int> order(widths.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return widths[a] > widths[b]; });
  const auto give = [&](int column, int least) {
    const int given = std::min(excess, widths[std::size_t(column)] - least);
    if (given <= 0) return false;
    widths[std::size_t(column)] -= given;
    excess -= given;
    return true;
  };
  std::vector<bool> broken(widths.size(), false);
  for (const int column : order) {
    if (excess <= 0) break;
    broken[std::size_t(column)] =
        give(column, std::max(cells[column].toInt(), twoLines[column].toInt()));
  }
  for (const int column : order) {
    if (excess <= 0) break;
    if (!figures[column].toBool())
      give(column, fitted[column].toInt() - fitted[column].toInt() / 2);
  }
  const QFontMetrics metrics(table.horizontalHeader()->font());
  for (int c = 0; c < columns; ++c) {
    const QString heading = headings[c].toString();
    setHeading(table, c, broken[std::size_t(c)] ? onTwoLines(heading, metrics) : heading);
    if (table.horizontalHeader()->sectionSize(c) != widths[std::size_t(c)])
      table.horizontalHeader()->resizeSection(c, widths[std::size_t(c)]);
  }
}

// The table's rows as it holds them, with each column's alignment.
std::vector<std::vector<QString>> heldRows(const QTableWidget& table, std::vector<bool>& right) {
  std::vector<std::vector<QString>> rows(static_cast<std::size_t>(table.rowCount()));
  right.assign(static_cast<std::size_t>(table.columnCount()), false);
  for (int r = 0; r < table.rowCount(); ++r) {
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* item = table.item(r, c);
      rows[std::size_t(r)].push_back(item ? item->text() : QString());
      if (item && (item->textAlignment() & Qt::AlignRight)) right[std::size_t(c)] = true;
    }
  }
  return rows;
}

// Fits the columns again whenever the view changes its width, and measures them again
// when the table's text changes its size (a larger text size chosen while it is shown).
class FitsView : public QObject {
 public:
  explicit FitsView(QTableWidget& table)
      : QObject(&table), table_(table), viewport_(table.viewport()) {
    viewport_->installEventFilter(this);
    table.installEventFilter(this);
  }

 protected:
  // Compares pointers only: the table may be going, its parts half destroyed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == viewport_ && event->type() == QEvent::Resize) fitWithinView(table_);
    if (watched == &table_ && event->type() == QEvent::FontChange && !pending_) {
      pending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            pending_ = false;
            std::vector<bool> right;
            const auto rows = heldRows(table_, right);
            fillAndFitTable(table_, rows, right);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QTableWidget& table_;
  QWidget* viewport_;
  bool pending_ = false;
};

}  // namespace

void fillAndFitTable(QTableWidget& table, const std::vector<std::vector<QString>>& rows,
                     const std::vector<bool>& rightAligned) {
  table.ensurePolished();
  // Headings written on two lines by an earlier fit are measured whole again.
  const QVariantList before = table.property(kHeadings).toList();
  const QFontMetrics metrics(table.horizontalHeader()->font());
  for (int c = 0; c < table.columnCount() && c < before.size(); ++c) {
    const QTableWidgetItem* head = table.horizontalHeaderItem(c);
    const QString whole = before[c].toString();
    if (head && head->text() == onTwoLines(whole, metrics)) setHeading(table, c, whole);
  }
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
  measureHeadings(table);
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
