// One layout (rowLayout) gives a row's height and where its two texts are painted, so what
// is measured and what is drawn agree at every width; the view lays its rows out again
// when its width changes.
#include "features/items/hsn_search_rows.h"

#include <QPainter>

#include <algorithm>
#include <climits>

#include "core/ui/format/scaled_font.h"
#include "core/ui/views/row_activation.h"
#include "core/ui/views/row_delegate.h"

namespace morvane {

namespace {

constexpr int kMarginX = 8;
constexpr int kMarginY = 4;
constexpr double kSmall = 0.85;
// Shared by measuring and painting; a flag changed in just one of them would make the texts
// overflow or leave gaps.
constexpr auto kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The two text areas in the coordinates of the rectangle passed in, and the height of the whole
// row with its margins.
struct RowLayout {
  QRect title;
  QRect source;
  int height = 0;
};

// With a row 300 wide at top 100, the texts get 300 - 16 = 284. If the label wraps to a height of
// 34 and the source needs 15, the label starts at 104, the source at 138, and the row is 34 + 15 +
// 8 = 57 high.
RowLayout rowLayout(const QRect& rect, const HsnChoice& row, const QFont& font) {
  // At least 1, so a list that has no width yet still gives the wrapping a valid rectangle.
  const int width = std::max(1, rect.width() - 2 * kMarginX);
  // So tall that the height never limits the measurement; only the width decides where lines
  // break.
  const QRect open(0, 0, width, INT_MAX / 2);
  const int title = QFontMetrics(font).boundingRect(open, kWrap, q(row.label)).height();
  const int source =
      QFontMetrics(scaledFont(font, kSmall)).boundingRect(open, kWrap, q(row.source)).height();
  RowLayout at;
  at.title = QRect(rect.left() + kMarginX, rect.top() + kMarginY, width, title);
  // QRect::bottom() is the last row of pixels inside the rectangle, so the next free one is
  // bottom() + 1.
  at.source = QRect(at.title.left(), at.title.bottom() + 1, width, source);
  at.height = title + source + 2 * kMarginY;
  return at;
}

// Draws and measures rows straight from the model's HsnChoice, not through data(). The list is
// both its parent and its source, so the delegate does not outlive it.
class HsnRowDelegate : public RowDelegate {
 public:
  explicit HsnRowDelegate(HsnRowList* list) : RowDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const HsnChoice& row = list_->rows()->choice(index);
    const QStyleOptionViewItem opt = paintBackground(painter, option, index);
    const RowLayout at = rowLayout(option.rect, row, opt.font);
    // The pen and font are put back at the end, since the same painter goes on to the next row.
    painter->save();
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(at.title, kWrap, q(row.label));
    painter->setFont(scaledFont(opt.font, kSmall));
    painter->drawText(at.source, kWrap, q(row.source));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The viewport's width is the width a row gets when painted, without a vertical scroll bar's
    // share. The height from here must come out of the same layout as in paint().
    const int width = list_->viewport()->width();
    const QRect rect(0, 0, width, 0);
    return {width, rowLayout(rect, list_->rows()->choice(index), option.font).height};
  }

 private:
  const HsnRowList* list_;
};

}  // namespace

HsnRows::HsnRows(QObject* parent) : KeyedRows(parent) {}

// The code is each row's identity: a row whose label or source changed under the same code counts
// as the same row.
void HsnRows::setChoices(std::vector<HsnChoice> choices) {
  mergeRows(std::move(choices),
            [](const HsnChoice& row) -> const std::string& { return row.code; });
}

// Searches from the top, so its cost grows with the number of rows.
QModelIndex HsnRows::indexOf(const std::string& code) const {
  const auto found = std::find_if(rows().begin(), rows().end(),
                                  [&](const HsnChoice& row) { return row.code == code; });
  return found == rows().end() ? QModelIndex() : index(static_cast<int>(found - rows().begin()));
}

// Does not check the index: callers must pass a valid one of this model. The reference points into
// the model's rows and holds only until they change.
const HsnChoice& HsnRows::choice(const QModelIndex& index) const {
  return rows()[static_cast<std::size_t>(index.row())];
}

QVariant HsnRows::data(const QModelIndex& index, int role) const {
  // Guards the unchecked choice() below against an invalid index or a row past the end.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const HsnChoice& row = choice(index);
  if (role == Qt::DisplayRole) return q(row.label);
  if (role == Qt::AccessibleTextRole) return q(row.label + "\n" + row.source);
  if (role == Qt::UserRole) return q("hsn-pick-" + row.code);
  return {};
}

HsnRowList::HsnRowList(QWidget* parent) : QListView(parent), rows_(new HsnRows(this)) {
  setObjectName(QStringLiteral("hsn-rows"));
  setModel(rows_);
  // The view does not own its delegate, so the list is passed as its parent.
  setItemDelegate(new HsnRowDelegate(this));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Heights follow the width: the rows are laid out again whenever it changes.
  setResizeMode(QListView::Adjust);
  // Labels wrap to different numbers of lines, so each row has to be measured by itself.
  setUniformItemSizes(false);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  onRowActivated(this, [this](const QModelIndex& index) {
    // The signal hands out a reference to the code inside the model, so a receiver that may cause
    // new choices has to copy it first, as the search dialog does.
    if (index.isValid() && index.row() < rows_->rowCount()) emit picked(rows_->choice(index).code);
  });
}

void HsnRowList::setChoices(std::vector<HsnChoice> choices) {
  rows_->setChoices(std::move(choices));
}

}  // namespace morvane
