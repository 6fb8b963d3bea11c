/*
 * Shows texts as a flow of painted chips. The texts go into a model, the view asks the delegate
 * for each chip's size and picture, and an activated row comes back as its text through the chosen
 * signal. Measuring and painting must use the same font, chipFont, or a chip's width would no
 * longer fit its text.
 */
#include "core/ui/views/chip_list.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "core/ui/views/row_activation.h"

namespace morvane {

namespace {

constexpr int kPadding = 12;
constexpr int kHeight = 32;
constexpr int kRadius = 8;

QFont chipFont(QFont font) {
  font.setWeight(QFont::Medium);
  return font;
}

class ChipDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on the path, so edges moved in by half a pixel put the line on
    // whole pixels inside the row's rectangle.
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // Nothing can be selected in this list, so the border colour alone marks the chip the keyboard
    // is on.
    const bool current = option.state & QStyle::State_HasFocus;
    painter->setPen(QPen(option.palette.color(current ? QPalette::Highlight : QPalette::Mid), 1));
    painter->setBrush(option.palette.color(hovered ? QPalette::AlternateBase : QPalette::Base));
    painter->drawRoundedRect(box, kRadius, kRadius);
    painter->setFont(chipFont(option.font));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics fm(chipFont(option.font));
    // A text 50 pixels wide gives a chip 50 + 2 * 12 = 74 wide and 32 high.
    return {fm.horizontalAdvance(index.data().toString()) + 2 * kPadding, kHeight};
  }
};

}  // namespace

ChipTexts::ChipTexts(QObject* parent) : KeyedRows(parent) {}

void ChipTexts::setTexts(std::vector<std::string> texts) {
  replaceRows(std::move(texts), [](const std::string& a, const std::string& b) { return a == b; });
}

// With equal texts in the list, the first one's row is the answer.
QModelIndex ChipTexts::indexOf(const std::string& text) const {
  const auto found = std::find(rows().begin(), rows().end(), text);
  return found == rows().end() ? QModelIndex() : index(static_cast<int>(found - rows().begin()));
}

QVariant ChipTexts::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return QString::fromStdString(rows()[static_cast<std::size_t>(index.row())]);
  return {};
}

ChipList::ChipList(QWidget* parent) : QListView(parent), texts_(new ChipTexts(this)) {
  setModel(texts_);
  setItemDelegate(new ChipDelegate(this));
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  // Lays the chips out again when the view is resized; otherwise the rows would stay broken for
  // the old width.
  setResizeMode(QListView::Adjust);
  setSpacing(3);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  onRowActivated(this, [this](const QModelIndex& index) {
    if (!index.isValid() || index.row() >= texts_->rowCount()) return;
    // Reported once the view is done with the event: the answer may replace every chip.
    const std::string text = texts_->rows()[static_cast<std::size_t>(index.row())];
    // The call carries its own copy of the text, and with the list as its context it is dropped if
    // the list is deleted first.
    QMetaObject::invokeMethod(
        this, [this, text] { emit chosen(text); }, Qt::QueuedConnection);
  });
}

}  // namespace morvane
