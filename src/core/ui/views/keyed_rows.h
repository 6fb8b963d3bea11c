// The rows of a list model that a screen hands over whole after each change. replaceRows
// replaces rows that come back with the same keys in the same order in place, each changed
// row signalled, and resets the list on any other change; mergeRows follows each row by its
// key instead, removing, inserting, moving and changing only the rows that did, so the
// view keeps its scroll, its current row and its selection through any change. Keys are
// unique within a list.
#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace morvane {

template <class Row>
class KeyedRows : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  const std::vector<Row>& rows() const { return rows_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

 protected:
  // The rows whose shown values changed; every row after a reset. sameKey(a, b) tells
  // whether two rows are of the same thing.
  template <class SameKey>
  std::vector<int> replaceRows(std::vector<Row> next, SameKey sameKey) {
    std::vector<int> changed;
    const bool sameKeys =
        next.size() == rows_.size() && std::equal(next.begin(), next.end(), rows_.begin(), sameKey);
    if (!sameKeys) {
      beginResetModel();
      rows_ = std::move(next);
      endResetModel();
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i) changed.push_back(i);
      return changed;
    }
    for (std::size_t i = 0; i < next.size(); ++i) {
      if (next[i] == rows_[i]) continue;
      rows_[i] = std::move(next[i]);
      const QModelIndex at = index(static_cast<int>(i));
      emit dataChanged(at, at);
      changed.push_back(static_cast<int>(i));
    }
    return changed;
  }

  // keyOf(row) gives a row's key, a hashable value.
  template <class KeyOf>
  void mergeRows(std::vector<Row> next, KeyOf keyOf) {
    using Key = std::decay_t<decltype(keyOf(next.front()))>;
    if (rows_.empty() || next.empty()) {
      if (rows_.empty() && next.empty()) return;
      beginResetModel();
      rows_ = std::move(next);
      endResetModel();
      return;
    }
    std::unordered_set<Key> wanted;
    for (const Row& row : next) wanted.insert(keyOf(row));
    removeRowsNotIn(wanted, keyOf);
    std::unordered_set<Key> held;
    for (const Row& row : rows_) held.insert(keyOf(row));
    for (std::size_t i = 0; i < next.size();) {
      if (!held.contains(keyOf(next[i]))) {
        i = insertNewRun(next, i, held, keyOf);
        continue;
      }
      if (keyOf(rows_[i]) != keyOf(next[i])) moveHere(i, keyOf(next[i]), keyOf);
      if (!(rows_[i] == next[i])) {
        rows_[i] = std::move(next[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
      }
      ++i;
    }
  }

 private:
  template <class Key, class KeyOf>
  void removeRowsNotIn(const std::unordered_set<Key>& wanted, KeyOf keyOf) {
    for (int last = static_cast<int>(rows_.size()) - 1; last >= 0;) {
      if (wanted.contains(keyOf(rows_[static_cast<std::size_t>(last)]))) {
        --last;
        continue;
      }
      int first = last;
      while (first > 0 && !wanted.contains(keyOf(rows_[static_cast<std::size_t>(first - 1)])))
        --first;
      beginRemoveRows(QModelIndex(), first, last);
      rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
      endRemoveRows();
      last = first - 1;
    }
  }

  // Inserts next[from] and the new rows right after it at from; returns where they end.
  template <class Key, class KeyOf>
  std::size_t insertNewRun(std::vector<Row>& next, std::size_t from, std::unordered_set<Key>& held,
                           KeyOf keyOf) {
    std::size_t end = from;
    while (end < next.size() && !held.contains(keyOf(next[end]))) held.insert(keyOf(next[end++]));
    beginInsertRows(QModelIndex(), static_cast<int>(from), static_cast<int>(end - 1));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(from),
                 std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(from)),
                 std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(end)));
    endInsertRows();
    return end;
  }

  // Brings the row of key, held further down, up to row `to`.
  template <class Key, class KeyOf>
  void moveHere(std::size_t to, const Key& key, KeyOf keyOf) {
    const auto found = std::find_if(rows_.begin() + static_cast<std::ptrdiff_t>(to) + 1,
                                    rows_.end(), [&](const Row& row) { return keyOf(row) == key; });
    const int from = static_cast<int>(found - rows_.begin());
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), static_cast<int>(to));
    Row moved = std::move(*found);
    rows_.erase(found);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    endMoveRows();
  }

  std::vector<Row> rows_;
};

}  // namespace morvane
