// Rows are measured first and then placed, so each row can be centred in the width.
#include "core/ui/views/flow_layout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace morvane {

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent), hSpacing_(hSpacing), vSpacing_(vSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  return size;
}

namespace {

// An item's size in the flow: its size hint, as tall as its width needs when its height
// follows its width (a card whose text wraps).
QSize placedSize(const QLayoutItem* item) {
  QSize size = item->sizeHint();
  if (item->hasHeightForWidth())
    size.setHeight(std::max(size.height(), item->heightForWidth(size.width())));
  return size;
}

}  // namespace

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  // A hidden widget takes no place and no spacing.
  std::vector<QLayoutItem*> shown;
  for (QLayoutItem* item : items_)
    if (!item->isEmpty()) shown.push_back(item);
  int y = rect.y();
  std::size_t i = 0;
  while (i < shown.size()) {
    // Take as many items as fit the width (at least one).
    int rowWidth = 0;
    int rowHeight = 0;
    std::size_t end = i;
    while (end < shown.size()) {
      const QSize hint = placedSize(shown[end]);
      const int next = rowWidth + (end > i ? hSpacing_ : 0) + hint.width();
      if (end > i && next > rect.width()) break;
      rowWidth = next;
      rowHeight = std::max(rowHeight, hint.height());
      ++end;
    }
    if (apply) {
      int x = rect.x() + (fromLeft_ ? 0 : std::max(0, (rect.width() - rowWidth) / 2));
      for (std::size_t k = i; k < end; ++k) {
        const QSize hint = placedSize(shown[k]);
        shown[k]->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2), hint));
        x += hint.width() + hSpacing_;
      }
    }
    y += rowHeight;
    i = end;
    if (i < shown.size()) y += vSpacing_;
  }
  return y - rect.y();
}

}  // namespace morvane
