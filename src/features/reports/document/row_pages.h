// The rows of a long table read a page at a time as a writer reads them, so that writing a
// year's table holds one page of it: the table knows how many rows each page has and reads
// a page, packed, when a row of it is asked for, keeping the page last read. Pages are read
// in order by the writers; any order works, at the cost of reading again. Safe to read from
// any thread. What the reader reads must not change while the table is read (the caller
// reads it in one read of the business); a page that comes back with another count of rows
// fails with RowPagesChanged instead of shifting every row after it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/errors/morvane_error.h"
#include "features/reports/document/packed_rows.h"

namespace morvane {

class RowPagesChanged : public MorvaneError {
 public:
  RowPagesChanged()
      : MorvaneError("report_changed", "The report's rows changed while it was written") {}
};

class RowPages {
 public:
  // Adds page i's rows to `into`, in the table's order.
  using ReadPage = std::function<void(std::size_t page, PackedRows& into)>;

  // pageRows[i] is the number of rows page i has.
  RowPages(std::vector<std::size_t> pageRows, ReadPage read);

  std::size_t size() const { return size_; }
  std::size_t pageCount() const { return pageStarts_.size(); }
  // Row i (below size), cell for cell.
  std::vector<Cell> row(std::size_t i) const;
  std::string billId(std::size_t i) const;
  // Row i appended to `out` as PackedRows::appendCsv writes it.
  void appendCsv(std::size_t i, std::string& out) const;
  // Every row, read now and kept: for a copy that is read after its source is gone.
  std::shared_ptr<const PackedRows> held() const;

 private:
  // The page holding row i and i's place in it; reads it unless it is one of the two pages
  // last read.
  std::pair<std::shared_ptr<const PackedRows>, std::size_t> pageOf(std::size_t i) const;
  std::shared_ptr<const PackedRows> read(std::size_t page) const;

  std::vector<std::size_t> pageStarts_;
  std::vector<std::size_t> pageRows_;
  std::size_t size_ = 0;
  ReadPage read_;
  mutable std::mutex mutex_;
  struct Kept {
    std::size_t page = 0;
    std::shared_ptr<const PackedRows> rows;
  };
  mutable Kept newer_, older_;
};

}  // namespace morvane
