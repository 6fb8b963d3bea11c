#include "features/bill_page/bill_columns_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cassert>

namespace morvane {

BillColumnsLayout::BillColumnsLayout(BillColumns cols, QWidget* parent)
    : QLayout(parent),
      cols_(std::move(cols)),
      count_(static_cast<int>(cols_.keys().size())),
      whole_(true) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

BillColumnsLayout::BillColumnsLayout(BillColumns cols, int first, int count, QWidget* parent)
    : QLayout(parent), cols_(std::move(cols)), first_(first), count_(count), whole_(false) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

BillColumnsLayout::~BillColumnsLayout() {
  for (auto& entry : entries_) delete entry.item;
}

void BillColumnsLayout::addCell(QWidget* cell, int column, int span) {
  addChildWidget(cell);
  const Entry entry{new QWidgetItem(cell), Place::cell, column, std::max(1, span)};
  // Held to its columns whatever its own contents ask for; only a cell over the name
  // column grows with the line. Measured side by side, where a covering cell is narrowest.
  const int width = rangeOf(entry, spansAt(whole_ ? cols_.minWidth() : leastWidth())).width;
  const auto& keys = cols_.keys();
  const auto name = std::find(keys.begin(), keys.end(), "name");
  const int nameAt = name == keys.end() ? -1 : static_cast<int>(name - keys.begin());
  if (nameAt >= column && nameAt < column + entry.span) {
    cell->setMinimumWidth(width);
  } else {
    cell->setFixedWidth(width);
  }
  entries_.push_back(entry);
  invalidate();
}

void BillColumnsLayout::addDivider(QWidget* divider, int column) {
  addChildWidget(divider);
  entries_.push_back({new QWidgetItem(divider), Place::divider, column, 1});
  invalidate();
}

void BillColumnsLayout::addEndSlot(QWidget* slot) {
  addChildWidget(slot);
  entries_.push_back({new QWidgetItem(slot), Place::end, 0, 1});
  invalidate();
}

// An item added the plain way has no column: it keeps no room of its own.
void BillColumnsLayout::addItem(QLayoutItem* item) {
  entries_.push_back({item, Place::unplaced, 0, 1});
  invalidate();
}

QLayoutItem* BillColumnsLayout::itemAt(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* BillColumnsLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  invalidate();
  return item;
}

int BillColumnsLayout::count() const { return static_cast<int>(entries_.size()); }

Qt::Orientations BillColumnsLayout::expandingDirections() const {
  return whole_ ? Qt::Horizontal : Qt::Orientations();
}

std::vector<BillColumns::Span> BillColumnsLayout::spansAt(int width) const {
  if (whole_) return cols_.spans(width);
  // A run of columns: where the whole line puts them, moved to start at 0. The name
  // column, the only one that grows, never sits inside a run.
  std::vector<BillColumns::Span> all = cols_.spans(cols_.minWidth());
  const int start = first_ < static_cast<int>(all.size()) ? all[std::size_t(first_)].x : 0;
  for (auto& span : all) span.x -= start;
  return all;
}

BillColumns::Span BillColumnsLayout::rangeOf(const Entry& entry,
                                             const std::vector<BillColumns::Span>& spans) const {
  const int columns = static_cast<int>(spans.size()) - 1;  // the last span is the end slot
  switch (entry.place) {
    case Place::cell: {
      int last = std::min(entry.column + entry.span - 1, columns - 1);
      if (entry.column < 0 || entry.column > last) return {};
      const auto& from = spans[std::size_t(entry.column)];
      // On a folded line a covering cell covers the columns of its first column's line.
      while (last > entry.column && spans[std::size_t(last)].line != from.line) --last;
      return {from.x, spans[std::size_t(last)].end() - from.x, from.line};
    }
    case Place::divider: {
      if (entry.column <= 0 || entry.column >= columns) return {};
      const auto& at = spans[std::size_t(entry.column)];
      // None before the first column of a folded line's line.
      const bool before = std::any_of(spans.begin(), spans.begin() + columns, [&](const auto& s) {
        return s.line == at.line && s.x < at.x;
      });
      if (!before) return {};
      return {at.x - BillColumns::kGap, BillColumns::kGap, at.line};
    }
    case Place::end:
      return whole_ ? spans.back() : BillColumns::Span{};
    case Place::unplaced:
      break;
  }
  return {};
}

BillColumns::Span BillColumnsLayout::spanOf(int column, int width) const {
  const QMargins m = contentsMargins();
  return rangeOf({nullptr, Place::cell, column, 1}, spansAt(width - m.left() - m.right()));
}

int BillColumnsLayout::leastWidth() const {
  if (whole_) return cols_.leastWidth();
  const auto spans = spansAt(0);
  const int last = std::min(first_ + count_, static_cast<int>(spans.size()) - 1) - 1;
  if (last < first_) return 0;
  return spans[std::size_t(last)].end() - spans[std::size_t(first_)].x;
}

std::array<int, 2> BillColumnsLayout::lineHeights(int width, bool least) const {
  const auto spans = spansAt(width);
  std::array<int, 2> tallest{0, 0};
  for (const auto& entry : entries_) {
    if (entry.place == Place::divider || entry.item->isEmpty()) continue;
    const auto range = rangeOf(entry, spans);
    int h = 0;
    if (entry.item->hasHeightForWidth()) {
      h = entry.item->heightForWidth(range.width);
    } else {
      h = least ? entry.item->minimumSize().height() : entry.item->sizeHint().height();
    }
    auto& line = tallest[range.line == 1 ? 1 : 0];
    line = std::max(line, h);
  }
  return tallest;
}

int BillColumnsLayout::heightAt(int width, bool least) const {
  const auto lines = lineHeights(width, least);
  const QMargins m = contentsMargins();
  return lines[0] + lines[1] + m.top() + m.bottom();
}

// Asks for room for every column side by side.
QSize BillColumnsLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  const int width = whole_ ? cols_.minWidth() : leastWidth();
  return {width + m.left() + m.right(), heightAt(width, false)};
}

QSize BillColumnsLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  return {leastWidth() + m.left() + m.right(), heightAt(leastWidth(), true)};
}

bool BillColumnsLayout::hasHeightForWidth() const {
  // A line that may fold is twice as tall below its columns' width.
  if (whole_ && cols_.foldedWidth() < cols_.minWidth()) return true;
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return e.item->hasHeightForWidth(); });
}

int BillColumnsLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return heightAt(width - m.left() - m.right(), false);
}

void BillColumnsLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = rect.marginsRemoved(contentsMargins());
  const auto spans = spansAt(area.width());
  // The first line of a folded line is as tall as its tallest cell, the second takes the rest.
  const bool folded = whole_ && cols_.folds(area.width());
  const int first =
      folded ? std::min(lineHeights(area.width(), false)[0], area.height()) : area.height();
  for (const auto& entry : entries_) {
    const auto range = rangeOf(entry, spans);
    const int y = range.line == 1 ? first : 0;
    const int height = range.line == 1 ? area.height() - first : first;
    entry.item->setGeometry(QRect(area.x() + range.x, area.y() + y, range.width, height));
  }
}

void BillColumnsLayout::placeCells(const std::map<std::string, QWidget*>& cells,
                                   const std::map<std::string, int>& spans) {
  const auto& keys = cols_.keys();
  int coveredUpTo = -1;  // the last column inside a covering cell so far
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int at = static_cast<int>(i);
    if (at > 0 && at > coveredUpTo && cols_.edge(at)) {
      auto* divider = new QFrame();
      divider->setFrameShape(QFrame::VLine);
      addDivider(divider, at);
    }
    if (at <= coveredUpTo) continue;
    const auto wide = spans.find(keys[i]);
    const int span = wide != spans.end() ? std::max(1, wide->second) : 1;
    coveredUpTo = at + span - 1;
    if (auto it = cells.find(keys[i]); it != cells.end() && it->second)
      addCell(it->second, at, span);
  }
}

void BillColumnsLayout::setColumns(BillColumns cols, const std::map<std::string, QWidget*>& cells,
                                   const std::map<std::string, int>& spans) {
  assert(whole_);
  // Taken out before any divider is deleted, so that nothing finds them in the layout then.
  std::vector<Entry> old = std::move(entries_);
  entries_.clear();
  for (auto& entry : old) {
    if (entry.place == Place::end || entry.place == Place::unplaced) {
      entries_.push_back(entry);
      continue;
    }
    QWidget* divider = entry.place == Place::divider ? entry.item->widget() : nullptr;
    delete entry.item;
    delete divider;
  }
  cols_ = std::move(cols);
  count_ = static_cast<int>(cols_.keys().size());
  placeCells(cells, spans);
  invalidate();
}

BillColumnsLayout* columnsLine(const BillColumns& cols,
                               const std::map<std::string, QWidget*>& cells, QWidget* endSlot,
                               const std::map<std::string, int>& spans) {
  auto* line = new BillColumnsLayout(cols);
  line->setColumns(cols, cells, spans);
  auto* slot = new QWidget();
  if (endSlot) {
    auto* inner = new QHBoxLayout(slot);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(endSlot, 0, Qt::AlignCenter);
  }
  line->addEndSlot(slot);
  return line;
}

}  // namespace morvane
