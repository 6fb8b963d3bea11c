// One result row: the label of each result column to its value, read like a map kept in
// label order. The rows of one statement share one list of labels (made once for the
// statement by the connection), so a row holds no label text of its own; a label added
// to a single row is kept alive by that row. A label holds one value: of a statement's
// columns with equal labels the later one's; of an initializer list's the first one's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/local/sql_value.h"

namespace morvane {

class ResultRow {
 public:
  // A statement's result-column labels, sorted and without repeats, and for each result
  // column the index of its label there. Never changed once a row refers to it.
  struct Layout {
    std::vector<std::string> labels;
    std::vector<std::size_t> slotOfColumn;
  };

  using key_type = std::string;
  using mapped_type = SqlValue;
  // The label refers into the shared layout or to one of this row's own labels.
  using value_type = std::pair<const std::string&, SqlValue>;
  using size_type = std::size_t;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  ResultRow() = default;
  ResultRow(std::initializer_list<std::pair<std::string, SqlValue>> values);
  // A row of the layout's labels, every value null, for the connection to fill.
  explicit ResultRow(std::shared_ptr<const Layout> layout);
  ResultRow(const ResultRow&) = default;
  ResultRow(ResultRow&&) noexcept = default;
  ResultRow& operator=(const ResultRow& other);
  ResultRow& operator=(ResultRow&& other) noexcept;
  ~ResultRow() = default;

  // The value in position `slot` of the layout's labels.
  SqlValue& slot(std::size_t index) { return entries_[index].second; }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(std::string_view label) {
    const auto it = lowerBound(label);
    return it != entries_.end() && it->first == label ? it : entries_.end();
  }
  const_iterator find(std::string_view label) const {
    return const_cast<ResultRow*>(this)->find(label);
  }
  size_type count(std::string_view label) const { return find(label) == end() ? 0 : 1; }
  bool contains(std::string_view label) const { return find(label) != end(); }
  // Throws std::out_of_range when the row has no such label.
  SqlValue& at(std::string_view label);
  const SqlValue& at(std::string_view label) const;

  // The value of the label, added as null when the row lacks it.
  SqlValue& operator[](std::string_view label);
  // Adds the label with the value unless the row has it already.
  std::pair<iterator, bool> emplace(std::string_view label, SqlValue value);
  std::pair<iterator, bool> insert_or_assign(std::string_view label, SqlValue value);
  size_type erase(std::string_view label);
  void clear();
  void swap(ResultRow& other) noexcept;

  friend bool operator==(const ResultRow& a, const ResultRow& b);

 private:
  iterator lowerBound(std::string_view label) {
    return std::lower_bound(entries_.begin(), entries_.end(), label,
                            [](const value_type& e, std::string_view l) { return e.first < l; });
  }
  iterator addAt(iterator position, std::string_view label, SqlValue value);

  std::shared_ptr<const Layout> layout_;
  std::vector<std::shared_ptr<const std::string>> ownLabels_;
  std::vector<value_type> entries_;
};

inline void swap(ResultRow& a, ResultRow& b) noexcept { a.swap(b); }

}  // namespace morvane
