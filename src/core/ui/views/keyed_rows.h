// The rows of a list model that a screen hands over whole after each change: rows that
// come back with the same keys in the same order are replaced in place, each changed row
// signalled, so the view keeps its scroll and its row widgets; any other change resets
// the list.
#pragma once

#include <QAbstractListModel>

#include <algorithm>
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

 private:
  std::vector<Row> rows_;
};

}  // namespace morvane
