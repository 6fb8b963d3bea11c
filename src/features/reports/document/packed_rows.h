// The rows of a long table kept packed, one run of bytes for the whole table, and made back
// into cells one row at a time as a writer or the viewer reads them: a year's register as
// cells takes about a kilobyte a row, packed about a tenth of that. A row may carry the id of
// the bill it opens. Built once by a report's builder, then only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/reports/document/report_cell.h"

namespace morvane {

class PackedRows {
 public:
  void add(const std::vector<Cell>& row);
  // A row that opens the bill with that id.
  void add(const std::vector<Cell>& row, std::string_view billId);

  std::size_t size() const { return rowStarts_.size(); }
  bool empty() const { return rowStarts_.empty(); }
  // Row i (below size), cell for cell as it was added.
  std::vector<Cell> row(std::size_t i) const;
  // The bill row i opens; empty when it was added without one.
  std::string billId(std::size_t i) const;
  // Row i appended to `out` as a line of CSV fields without its line end, each as
  // Cell::appendCsv writes it, straight from the packed bytes.
  void appendCsv(std::size_t i, std::string& out) const;

 private:
  std::string bytes_;
  std::vector<std::size_t> rowStarts_;
};

}  // namespace morvane
