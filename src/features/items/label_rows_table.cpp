// Rows have no identity of their own (the same product may be listed twice), so a new list
// is matched to the shown one by position: the rows both lists begin and end with stay,
// and only the run between them is removed, inserted or changed.
#include "features/items/label_rows_table.h"

#include <algorithm>
#include <utility>

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LabelRowsTable::LabelRowsTable(QStringList headings, QIcon removeIcon, QString removeTip,
                               QObject* parent)
    : QAbstractTableModel(parent),
      headings_(std::move(headings)),
      removeIcon_(std::move(removeIcon)),
      removeTip_(std::move(removeTip)) {}

void LabelRowsTable::setRows(const std::vector<LabelRow>& rows) {
  std::vector<Cells> next;
  next.reserve(rows.size());
  for (const LabelRow& row : rows) {
    // The order here is the column order, because data uses the column number as the index into
    // these cells.
    next.push_back({q(row.itemStock.item.name), QString::number(row.count), q(row.header),
                    q(row.lines[0]), q(row.lines[1]), q(row.lines[2]), q(row.lines[3])});
  }
  // With A, B, C shown and A, C handed in, head is 1 and tail is 1, so gone is 1 and come is 0:
  // only row 1 is removed.
  const std::size_t shown = rows_.size();
  std::size_t head = 0;
  while (head < shown && head < next.size() && rows_[head] == next[head]) ++head;
  std::size_t tail = 0;
  // The tail may not reach into the head, or a repeated row would count twice. For A, A becoming
  // A, head is 1 and tail stays 0, which leaves one row to remove.
  while (tail < shown - head && tail < next.size() - head &&
         rows_[shown - 1 - tail] == next[next.size() - 1 - tail])
    ++tail;
  const std::size_t gone = shown - head - tail;
  const std::size_t come = next.size() - head - tail;
  const std::size_t changed = std::min(gone, come);
  // Where old and new rows overlap between head and tail, they are overwritten in place; only the
  // surplus on one side is removed or inserted.
  for (std::size_t i = head; i < head + changed; ++i) rows_[i] = std::move(next[i]);
  if (changed > 0) {
    emit dataChanged(index(static_cast<int>(head), 0),
                     index(static_cast<int>(head + changed - 1), kRemoveColumn));
  }
  const int from = static_cast<int>(head + changed);
  if (gone > changed) {
    // Qt needs the begin call before the rows change and the end call after it. The last row it
    // takes is inclusive, hence the - 1.
    beginRemoveRows(QModelIndex(), from, static_cast<int>(head + gone - 1));
    rows_.erase(rows_.begin() + from, rows_.begin() + static_cast<std::ptrdiff_t>(head + gone));
    endRemoveRows();
  } else if (come > changed) {
    beginInsertRows(QModelIndex(), from, static_cast<int>(head + come - 1));
    // The loop above moved only entries below from, so those taken here still hold their texts.
    rows_.insert(rows_.begin() + from, std::make_move_iterator(next.begin() + from),
                 std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(head + come)));
    endInsertRows();
  }
  // Later rows keep their texts but not their remove keys, which count from the top.
  if (gone != come && from < static_cast<int>(rows_.size())) {
    emit dataChanged(index(from, kRemoveColumn),
                     index(static_cast<int>(rows_.size()) - 1, kRemoveColumn));
  }
}

int LabelRowsTable::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent, which would be a cell, has no rows under it.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LabelRowsTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRemoveColumn + 1;
}

QVariant LabelRowsTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  // Handled before the texts: a row holds seven cells, and column 7 would index past their end.
  if (index.column() == kRemoveColumn) {
    switch (role) {
      case Qt::DecorationRole:
        return removeIcon_;
      case Qt::ToolTipRole:
      case Qt::AccessibleTextRole:
        return removeTip_;
      case KeyRole:
        return QStringLiteral("bg-remove-") + QString::number(index.row());
      default:
        return {};
    }
  }
  // The tooltip repeats the cell's text.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
    return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
  return {};
}

QVariant LabelRowsTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section >= 0 && section < headings_.size() ? headings_[section] : QVariant();
}

}  // namespace morvane
