/*
 * Makes row widgets on demand: scrolling, resizing and showing all lead to fill, which adds the
 * rows missing from the visible range. made_ holds widgets by index and keys_ the key at each
 * index, so the two must change together. A made row stays when scrolled away, until reset or
 * setRows drops it.
 */
#include "features/items/price_list_rows.h"

#include "core/ui/widgets/retire_later.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace morvane {

LazyRows::LazyRows(int rowHeight, Maker make, Updater update, QWidget* parent)
    : QScrollArea(parent),
      rowHeight_(rowHeight),
      make_(std::move(make)),
      update_(std::move(update)),
      canvas_(new QWidget()) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  setWidget(canvas_);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
}

void LazyRows::drop(QWidget* row) { retireLater(row); }

void LazyRows::reset(std::vector<QString> keys) {
  for (auto& [index, row] : made_) drop(row);
  made_.clear();
  keys_ = std::move(keys);
  // Resizing the canvas can move the scroll bar and so run fill, which is why the keys are already
  // replaced.
  fitCanvas();
  verticalScrollBar()->setValue(0);
  fill();
}

void LazyRows::setRows(std::vector<QString> keys) {
  std::map<QString, int> at;
  // For a duplicate key emplace keeps the first index, and a second made row with that key is
  // dropped below.
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) at.emplace(keys[i], i);
  std::map<int, QWidget*> kept;
  for (auto& [index, row] : made_) {
    // index belongs to the old keys, so this runs before keys_ is replaced.
    const auto found = at.find(keys_[index]);
    if (found == at.end() || kept.count(found->second)) {
      drop(row);
      continue;
    }
    kept.emplace(found->second, row);
  }
  made_ = std::move(kept);
  keys_ = std::move(keys);
  const int scrolled = verticalScrollBar()->value();
  fitCanvas();
  for (auto& [index, row] : made_) {
    row->move(0, index * rowHeight_);
    if (update_) update_(index, row);
  }
  verticalScrollBar()->setValue(scrolled);
  fill();
}

QWidget* LazyRows::made(int index) const {
  const auto it = made_.find(index);
  return it == made_.end() ? nullptr : it->second;
}

void LazyRows::reveal(int index) {
  if (index < 0 || index >= count()) return;
  // With 64-pixel rows, row 10 has its middle at 672, and the margin brings 608 to 736 into view.
  ensureVisible(0, index * rowHeight_ + rowHeight_ / 2, 0, rowHeight_);
  fill();
}

void LazyRows::fitCanvas() { canvas_->resize(viewport()->width(), count() * rowHeight_); }

void LazyRows::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitCanvas();
  for (auto& [index, row] : made_) row->resize(canvas_->width(), rowHeight_);
  fill();
}

void LazyRows::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  fill();
}

void LazyRows::fill() {
  if (keys_.empty()) return;
  const int top = verticalScrollBar()->value();
  const int height = std::max(viewport()->height(), rowHeight_);
  const int first = std::max(0, top / rowHeight_);
  // At scroll 320 with a 640-pixel view and 64-pixel rows, rows 5 to 25 are made, or fewer if the
  // list ends sooner.
  const int last = std::min(count() - 1, (top + 2 * height) / rowHeight_);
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
