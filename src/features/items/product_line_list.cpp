/*
 * Shows product lines in a list view that paints its rows itself and grows to fit them. Rows enter
 * through ProductLineList::setRows, which merges them into the model by key and then sets the
 * view's height. The delegate reads the row structs straight from the model, while data serves the
 * same texts by role. ProductLineRows::heightOf is the shared measure: the delegate's size hint
 * and the view's total height both use it and must agree, or lines would be cut off or leave a
 * gap.
 */
#include "features/items/product_line_list.h"

#include <QPainter>

#include "core/ui/views/page_list.h"
#include "core/ui/views/row_delegate.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kIcon = 20;
constexpr int kGap = 8;

// Casts the index's model to ProductLineRows without a check, so it works only on a view that uses
// that model directly, not through a proxy.
class ProductLineDelegate : public RowDelegate {
 public:
  using RowDelegate::RowDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QStyleOptionViewItem opt = paintBackground(painter, option, index);
    QStyle* style = styleOf(opt);
    const auto* model = static_cast<const ProductLineRows*>(index.model());
    const ProductLineRow& row = model->rows()[static_cast<std::size_t>(index.row())];
    painter->save();
    // The row is inset by 8 pixels at the sides and 4 above and below, so a 48 pixel row leaves 40
    // for its words.
    const QRect box = opt.rect.adjusted(kGap, kGap / 2, -kGap, -kGap / 2);
    const QIcon icon = style->standardIcon(row.icon);
    icon.paint(painter, QRect(box.left(), box.center().y() - kIcon / 2, kIcon, kIcon),
               Qt::AlignCenter, row.struck ? QIcon::Disabled : QIcon::Normal);
    const QFontMetrics fm(opt.font);
    const QString trailing = q(row.trailing);
    const int trailingWidth = trailing.isEmpty() ? 0 : fm.horizontalAdvance(trailing) + kGap;
    // The words lose the room taken by the icon and the trailing text, so a long title is
    // shortened with dots instead of running into the amount.
    const QRect words = box.adjusted(kIcon + kGap, 0, -trailingWidth, 0);
    painter->setPen(opt.palette.color(row.warning ? QPalette::BrightText : QPalette::Text));
    QFont title = opt.font;
    title.setStrikeOut(row.struck);
    painter->setFont(title);
    // Empty parts are skipped, so a row without a subtitle has only its title, centred on its own.
    const QStringList lines = q(row.subtitle).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int height = fm.height() * static_cast<int>(1 + lines.size());
    // The block of lines is centred in the box; the lower limit of 0 keeps the title from starting
    // above the box when the block is taller.
    int y = box.top() + std::max(0, (box.height() - height) / 2);
    painter->drawText(QRect(words.left(), y, words.width(), fm.height()), Qt::AlignLeft,
                      fm.elidedText(q(row.title), Qt::ElideRight, words.width()));
    // Goes back to the plain font, so only the title of a struck row is struck through.
    painter->setFont(opt.font);
    for (const QString& line : lines) {
      y += fm.height();
      painter->drawText(QRect(words.left(), y, words.width(), fm.height()), Qt::AlignLeft,
                        fm.elidedText(line, Qt::ElideRight, words.width()));
    }
    if (!trailing.isEmpty())
      painter->drawText(QRect(box.right() - trailingWidth, box.top(), trailingWidth, box.height()),
                        Qt::AlignRight | Qt::AlignVCenter, trailing);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* model = static_cast<const ProductLineRows*>(index.model());
    const ProductLineRow& row = model->rows()[static_cast<std::size_t>(index.row())];
    return {option.rect.width(), ProductLineRows::heightOf(row)};
  }
};
}  // namespace

ProductLineRows::ProductLineRows(QObject* parent) : KeyedRows(parent) {}

void ProductLineRows::setRows(std::vector<ProductLineRow> rows) {
  // The key decides which old row a new one replaces, so it has to stay the same for the same line
  // between calls.
  mergeRows(std::move(rows), [](const ProductLineRow& row) { return row.key; });
}

QModelIndex ProductLineRows::indexOfKey(const std::string& key) const {
  for (std::size_t i = 0; i < rows().size(); ++i)
    if (rows()[i].key == key) return index(static_cast<int>(i));
  return {};
}

int ProductLineRows::heightOf(const ProductLineRow& row) {
  // The height depends only on whether the subtitle has a line break: 48 pixels without one, 64
  // with.
  return row.subtitle.find('\n') == std::string::npos ? 48 : 64;
}

QVariant ProductLineRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ProductLineRow& row = rows()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return q(row.title);
    case KeyRole:
      return q(row.key);
    case SubtitleRole:
      return q(row.subtitle);
    case TrailingRole:
      return q(row.trailing);
    default:
      return {};
  }
}

ProductLineList::ProductLineList(QWidget* parent)
    : QListView(parent), rows_(new ProductLineRows(this)) {
  setModel(rows_);
  setItemDelegate(new ProductLineDelegate(this));
  setUpPageList(this);
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    const auto& row = rows_->rows()[static_cast<std::size_t>(index.row())];
    // Copied before any signal goes out, because a slot of documentTapped may replace the rows and
    // leave row dangling.
    const std::string key = row.key;
    if (row.documentId) emit documentTapped(*row.documentId);
    emit tapped(key);
  });
}

// Rows set directly on the model returned by rows() skip fitHeight, so the view would keep its old
// height.
void ProductLineList::setRows(std::vector<ProductLineRow> rows) {
  rows_->setRows(std::move(rows));
  fitHeight();
}

void ProductLineList::fitHeight() {
  int height = 0;
  for (const auto& row : rows_->rows()) height += ProductLineRows::heightOf(row);
  // The frame is drawn inside the widget's height, so it is added at top and bottom. Rows of 48
  // and 64 with a frame of 1 give 114.
  setFixedHeight(height + 2 * frameWidth());
}

}  // namespace morvane
