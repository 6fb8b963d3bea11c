// The rows of a report table the viewer lays out: at most a screenful of those matching a
// search, with how many match in all. Made where the table may be read: at once for a table
// held in memory, off the UI thread for one read from the business a page at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "features/reports/document/report_doc.h"

namespace morvane {

struct ShownRows {
  std::vector<std::vector<Cell>> rows;  // at most the number asked for, in the table's order
  std::vector<std::string> billIds;     // one a row when the table opens bills
  std::size_t matching = 0;             // every row that matches
  std::vector<bool> numeric;            // by column, as the table's first row has it
};

// The row's cell display or CSV text, in lower case, holds needle (lower case, trimmed).
bool rowMatches(const std::vector<Cell>& cells, const std::string& needle);

// The first `most` rows of the section that match the search (trimmed, any case; empty:
// every row) and the count of all that match. Stops early, giving what it has, once
// `wanted` says the rows are no longer wanted.
ShownRows shownRows(const ReportSection& section, const std::string& search, std::size_t most,
                    const std::function<bool()>& wanted = {});

}  // namespace morvane
