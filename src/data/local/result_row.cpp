// Lookup and change of a result row. Entries stay sorted by label; adding a label
// rebuilds the entries (their labels are references, so they cannot be assigned), which
// only rows built by hand do.
#include "data/local/result_row.h"

#include <stdexcept>

namespace morvane {

ResultRow::ResultRow(std::initializer_list<std::pair<std::string, SqlValue>> values) {
  for (const auto& [label, value] : values) emplace(label, value);
}

ResultRow::ResultRow(std::shared_ptr<const Layout> layout) : layout_(std::move(layout)) {
  entries_.reserve(layout_->labels.size());
  for (const std::string& label : layout_->labels) entries_.emplace_back(label, SqlValue{});
}

ResultRow& ResultRow::operator=(const ResultRow& other) {
  if (this != &other) {
    ResultRow copy(other);
    swap(copy);
  }
  return *this;
}

ResultRow& ResultRow::operator=(ResultRow&& other) noexcept {
  ResultRow moved(std::move(other));
  swap(moved);
  return *this;
}

SqlValue& ResultRow::at(std::string_view label) {
  const auto it = find(label);
  if (it == entries_.end()) throw std::out_of_range("No column " + std::string(label));
  return it->second;
}

const SqlValue& ResultRow::at(std::string_view label) const {
  return const_cast<ResultRow*>(this)->at(label);
}

SqlValue& ResultRow::operator[](std::string_view label) {
  const auto it = lowerBound(label);
  if (it != entries_.end() && it->first == label) return it->second;
  return addAt(it, label, SqlValue{})->second;
}

std::pair<ResultRow::iterator, bool> ResultRow::emplace(std::string_view label, SqlValue value) {
  const auto it = lowerBound(label);
  if (it != entries_.end() && it->first == label) return {it, false};
  return {addAt(it, label, std::move(value)), true};
}

std::pair<ResultRow::iterator, bool> ResultRow::insert_or_assign(std::string_view label,
                                                                 SqlValue value) {
  const auto it = lowerBound(label);
  if (it != entries_.end() && it->first == label) {
    it->second = std::move(value);
    return {it, false};
  }
  return {addAt(it, label, std::move(value)), true};
}

ResultRow::size_type ResultRow::erase(std::string_view label) {
  const auto it = find(label);
  if (it == entries_.end()) return 0;
  std::vector<value_type> rest;
  rest.reserve(entries_.size() - 1);
  for (auto e = entries_.begin(); e != entries_.end(); ++e) {
    if (e != it) rest.emplace_back(e->first, std::move(e->second));
  }
  entries_.swap(rest);
  return 1;
}

void ResultRow::clear() {
  entries_.clear();
  ownLabels_.clear();
  layout_.reset();
}

void ResultRow::swap(ResultRow& other) noexcept {
  layout_.swap(other.layout_);
  ownLabels_.swap(other.ownLabels_);
  entries_.swap(other.entries_);
}

ResultRow::iterator ResultRow::addAt(iterator position, std::string_view label, SqlValue value) {
  // Everything that can fail comes before the first entry moves.
  const auto index = static_cast<std::size_t>(position - entries_.begin());
  auto own = std::make_shared<const std::string>(label);
  std::vector<value_type> grown;
  grown.reserve(entries_.size() + 1);
  ownLabels_.push_back(own);
  for (std::size_t i = 0; i < index; ++i) {
    grown.emplace_back(entries_[i].first, std::move(entries_[i].second));
  }
  grown.emplace_back(*own, std::move(value));
  for (std::size_t i = index; i < entries_.size(); ++i) {
    grown.emplace_back(entries_[i].first, std::move(entries_[i].second));
  }
  entries_.swap(grown);
  return entries_.begin() + static_cast<std::ptrdiff_t>(index);
}

bool operator==(const ResultRow& a, const ResultRow& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace morvane
