/*
 * Finds the page of a table row by binary search over the pages' first rows and serves the row
 * from one of two kept pages, reading the page if neither holds it. Single rows go through pageOf,
 * which guards the kept pages with a mutex; held reads every page afresh and leaves them alone.
 */
#include "features/reports/document/row_pages.h"

#include <algorithm>
#include <cassert>

namespace morvane {

RowPages::RowPages(std::vector<std::size_t> pageRows, ReadPage read)
    : pageRows_(std::move(pageRows)), read_(std::move(read)) {
  pageStarts_.reserve(pageRows_.size());
  for (const std::size_t rows : pageRows_) {
    // Page counts 3, 0, 2 give the starts 0, 3, 3 and the size 5.
    pageStarts_.push_back(size_);
    size_ += rows;
  }
}

std::shared_ptr<const PackedRows> RowPages::read(std::size_t page) const {
  auto rows = std::make_shared<PackedRows>();
  read_(page, *rows);
  if (rows->size() != pageRows_.at(page)) throw RowPagesChanged();
  return rows;
}

std::pair<std::shared_ptr<const PackedRows>, std::size_t> RowPages::pageOf(std::size_t i) const {
  assert(i < size_);
  // The last page that starts at or before i; pages without rows start where the next does.
  const auto after = std::upper_bound(pageStarts_.begin(), pageStarts_.end(), i);
  // With starts 0, 3, 3, row 3 gives page 2, passing over the empty page 1.
  const auto page = static_cast<std::size_t>(after - pageStarts_.begin()) - 1;
  const std::size_t at = i - pageStarts_[page];
  const std::lock_guard lock(mutex_);
  if (newer_.rows && newer_.page == page) return {newer_.rows, at};
  if (older_.rows && older_.page == page) {
    std::swap(newer_, older_);
    return {newer_.rows, at};
  }
  older_ = Kept{};  // the oldest page goes before the next is read
  std::swap(newer_, older_);
  // If the read throws, newer_ stays empty and older_ still holds a good page, so a later call can
  // try again.
  newer_ = Kept{page, read(page)};
  return {newer_.rows, at};
}

std::vector<Cell> RowPages::row(std::size_t i) const {
  const auto [page, at] = pageOf(i);
  return page->row(at);
}

std::string RowPages::billId(std::size_t i) const {
  const auto [page, at] = pageOf(i);
  return page->billId(at);
}

void RowPages::appendCsv(std::size_t i, std::string& out) const {
  const auto [page, at] = pageOf(i);
  page->appendCsv(at, out);
}

std::shared_ptr<const PackedRows> RowPages::held() const {
  auto all = std::make_shared<PackedRows>();
  for (std::size_t page = 0; page < pageCount(); ++page) read_(page, *all);
  if (all->size() != size_) throw RowPagesChanged();
  return all;
}

}  // namespace morvane
