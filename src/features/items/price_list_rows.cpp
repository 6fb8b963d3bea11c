#include "features/items/price_list_rows.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace morvane {

LazyRows::LazyRows(int rowHeight, Maker make, QWidget* parent)
    : QScrollArea(parent), rowHeight_(rowHeight), make_(std::move(make)), canvas_(new QWidget()) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  setWidget(canvas_);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
}

void LazyRows::reset(int count) {
  for (auto& [index, row] : made_) {
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
  }
  made_.clear();
  count_ = std::max(count, 0);
  canvas_->resize(viewport()->width(), count_ * rowHeight_);
  verticalScrollBar()->setValue(0);
  fill();
}

QWidget* LazyRows::made(int index) const {
  const auto it = made_.find(index);
  return it == made_.end() ? nullptr : it->second;
}

void LazyRows::reveal(int index) {
  if (index < 0 || index >= count_) return;
  ensureVisible(0, index * rowHeight_ + rowHeight_ / 2, 0, rowHeight_);
  fill();
}

void LazyRows::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  canvas_->resize(viewport()->width(), count_ * rowHeight_);
  for (auto& [index, row] : made_) row->resize(canvas_->width(), rowHeight_);
  fill();
}

void LazyRows::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  fill();
}

void LazyRows::fill() {
  if (count_ == 0) return;
  const int top = verticalScrollBar()->value();
  const int height = std::max(viewport()->height(), rowHeight_);
  const int first = std::max(0, top / rowHeight_);
  const int last = std::min(count_ - 1, (top + 2 * height) / rowHeight_);
  for (int i = first; i <= last; ++i) {
    if (made_.count(i)) continue;
    QWidget* row = make_(i, canvas_);
    row->setParent(canvas_);
    row->setGeometry(0, i * rowHeight_, canvas_->width(), rowHeight_);
    row->show();
    made_.emplace(i, row);
  }
}

}  // namespace morvane
