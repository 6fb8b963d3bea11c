/*
 * Holds the item list's rows, paints them and scrolls them. New rows are merged into the model by
 * product id, and the delegate reads each field back through a role, so the two share only the
 * role values. Painting narrows one rectangle step by step: the tick box at the left, then the
 * stock and the warning sign at the right, and the name and subtitle in what remains. The view
 * replaces Qt's scroll range with one that leaves free room after the last row.
 */
#include "features/items/item_list_rows.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

#include "core/ui/format/scaled_font.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ItemListRows::ItemListRows(QObject* parent) : KeyedRows(parent) {}

void ItemListRows::setRows(std::vector<ItemListRow> rows, bool selecting) {
  // Compared before selecting_ is overwritten, and selecting_ is set before the merge, so data()
  // already answers with the new mode if a view asks during it.
  const bool tickShown = selecting != selecting_;
  selecting_ = selecting;
  mergeRows(std::move(rows), [](const ItemListRow& row) { return row.id; });
  // The mode is not part of a row, so rows that stay the same would not tell the view that the
  // tick boxes came or went. An empty list is skipped because it has no first or last index.
  if (tickShown && rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

QModelIndex ItemListRows::indexOfKey(const QString& key) const {
  for (std::size_t i = 0; i < rows().size(); ++i) {
    // Matches the key that KeyRole gives, which is built from the name and not the id. With two
    // products of the same name, the first one is returned.
    if (QStringLiteral("item-row-") + q(rows()[i].name) == key) {
      return index(static_cast<int>(i));
    }
  }
  return {};
}

QVariant ItemListRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ItemListRow& row = rows()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return q(row.name);
    case Qt::AccessibleTextRole:
      // Colour and the warning sign cannot be heard, so a low product has its state read out in
      // words, between the subtitle and the stock.
      return q(row.name + ", " + row.subtitle + (row.low ? ", " + row.lowSaid : "") +
               (row.stock ? ", " + *row.stock : ""));
    case IdRole:
      return q(row.id);
    case KeyRole:
      return QStringLiteral("item-row-") + q(row.name);
    case SubtitleRole:
      return q(row.subtitle);
    case StockRole:
      // Without a stock text the answer is an invalid QVariant; paint() tests for that and then
      // draws neither the stock nor the warning sign.
      return row.stock ? QVariant(q(*row.stock)) : QVariant();
    case StockKeyRole:
      return row.stock ? QVariant(QStringLiteral("item-stock-") + q(row.name)) : QVariant();
    case RedRole:
      return row.red;
    case LowRole:
      return row.low;
    case TickedRole:
      return row.ticked;
    case SelectingRole:
      return selecting_;
    default:
      return {};
  }
}

void ItemListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The option may carry no widget, and the application's style then stands in.
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  QStyleOptionViewItem base(option);
  initStyleOption(&base, index);
  base.text.clear();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &base, painter, option.widget);

  // The painter is shared with the view and the other rows, so the font and pen changes below must
  // be undone by the restore at the end.
  painter->save();
  const QPalette& palette = option.palette;
  QRect area = option.rect.adjusted(12, 4, -12, -4);
  if (index.data(ItemListRows::SelectingRole).toBool()) {
    QStyleOptionButton tick;
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
    tick.rect = QRect(area.left(), area.center().y() - size / 2, size, size);
    tick.state =
        QStyle::State_Enabled |
        (index.data(ItemListRows::TickedRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, painter, option.widget);
    area.setLeft(area.left() + size + 12);
  }

  const QColor error = palette.color(QPalette::BrightText);
  const QVariant stock = index.data(ItemListRows::StockRole);
  if (stock.isValid()) {
    QFont semi = option.font;
    semi.setWeight(QFont::DemiBold);
    semi = scaledFont(semi, 1.15);
    painter->setFont(semi);
    painter->setPen(index.data(ItemListRows::RedRole).toBool() ? error
                                                               : palette.color(QPalette::Text));
    const QString text = stock.toString();
    // Measured with the same enlarged, bolder font the text is drawn in; the metrics of
    // option.font would give too small a width and cut the text.
    const int width = QFontMetrics(semi).horizontalAdvance(text);
    painter->drawText(QRect(area.right() - width, area.top(), width, area.height()),
                      Qt::AlignVCenter | Qt::AlignRight, text);
    // Each piece at the right takes its width and a gap of 8 off the area, so what follows cannot
    // run over it. With the right edge at 300 and a text 60 wide, the next piece ends at 232.
    area.setRight(area.right() - width - 8);
    if (index.data(ItemListRows::LowRole).toBool()) {
      painter->setFont(option.font);
      painter->setPen(error);
      const QString mark = QStringLiteral("⚠");
      const int markWidth = option.fontMetrics.horizontalAdvance(mark);
      painter->drawText(QRect(area.right() - markWidth, area.top(), markWidth, area.height()),
                        Qt::AlignVCenter | Qt::AlignRight, mark);
      area.setRight(area.right() - markWidth - 8);
    }
  }

  // The name sits at the bottom of the upper half and the subtitle at the top of the lower one, so
  // they meet in the middle. An odd height gives its spare pixel to the lower half: 51 splits into
  // 25 and 26.
  const int half = area.height() / 2;
  painter->setFont(option.font);
  painter->setPen(palette.color(QPalette::Text));
  const QRect top(area.left(), area.top(), area.width(), half);
  painter->drawText(top, Qt::AlignLeft | Qt::AlignBottom,
                    option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                  Qt::ElideRight, top.width()));
  QFont small = option.font;
  small = scaledFont(small, 0.9);
  painter->setFont(small);
  painter->setPen(palette.color(QPalette::PlaceholderText));
  const QRect bottom(area.left(), area.top() + half, area.width(), area.height() - half);
  painter->drawText(
      bottom, Qt::AlignLeft | Qt::AlignTop,
      QFontMetrics(small).elidedText(index.data(ItemListRows::SubtitleRole).toString(),
                                     Qt::ElideRight, bottom.width()));
  painter->restore();
}

ItemListView::ItemListView(QWidget* parent) : QListView(parent) {
  // The range set in updateGeometries is in pixels, so the scroll bar has to count pixels and not
  // rows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// The rows' own scroll ends where the last row meets the list's foot; this one goes on by
// the free room, and a list whose rows and room fit does not scroll. Whether it scrolls is
// decided on the list's whole height, which a scroll bar showing or going leaves as it is:
// decided on the rows alone, as Qt does, the bar of a list that just fits would show and
// go in turn.
void ItemListView::updateGeometries() {
  // The base class sets a range of its own from the rows, so it has to run before the range is
  // replaced below.
  QListView::updateGeometries();
  const bool rows = model() && model()->rowCount(rootIndex()) > 0;
  const int end = rows ? contentsSize().height() + kEndSpace : 0;
  const Qt::ScrollBarPolicy bar =
      end > maximumViewportSize().height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  // A change of policy can resize the viewport and lead back into this function; setting it only
  // when it differs lets that second pass come to rest.
  if (verticalScrollBarPolicy() != bar) setVerticalScrollBarPolicy(bar);
  // A list shorter than the viewport gives a negative difference, which is held at 0 so that
  // nothing scrolls.
  verticalScrollBar()->setRange(0, std::max(0, end - viewport()->height()));
}

// Qt lays a top-to-bottom list out again only when its height changes, so rows laid out
// before a scroll bar took part of the width would stand past the list's edge.
void ItemListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) scheduleDelayedItemsLayout();
}

QSize ItemListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for every row, whatever its texts, and paint() shortens long ones to
  // fit the width instead of wrapping them.
  return {option.rect.width(), kRowHeight};
}

}  // namespace morvane
