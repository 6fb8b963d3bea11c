/*
 * Picks the rows to show by reading the section one row at a time, copying matches up to a cap and
 * counting on past it during a search.
 */
#include "features/reports/shown_rows.h"

#include <QString>

#include <algorithm>

namespace morvane {
namespace {

std::string lowerTrimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toLower().toStdString();
}

// Lowers through QString as lowerTrimmed does, so letters beyond ASCII also compare equal.
std::string lowerOf(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace

bool rowMatches(const std::vector<Cell>& cells, const std::string& needle) {
  return std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) {
    return lowerOf(cell.display()).find(needle) != std::string::npos ||
           lowerOf(cell.csv()).find(needle) != std::string::npos;
  });
}

ShownRows shownRows(const ReportSection& section, const std::string& search, std::size_t most,
                    const std::function<bool()>& wanted) {
  ShownRows out;
  out.numeric.assign(section.headers.size(), false);
  const std::size_t count = section.rowCount();
  if (count == 0) return out;
  // Taken from row 0 whatever the search; columns past its cells stay false.
  section.withRow(0, [&out](const std::vector<Cell>& first) {
    for (std::size_t c = 0; c < out.numeric.size() && c < first.size(); ++c)
      out.numeric[c] = first[c].numeric();
  });
  const std::string needle = lowerTrimmed(search);
  const bool bills = section.opensBills();
  for (std::size_t i = 0; i < count; ++i) {
    // Without a search every row matches, so the rows after the shown ones are not read.
    if (needle.empty() && out.rows.size() == most) break;
    if (wanted && !wanted()) break;
    section.withRow(i, [&](const std::vector<Cell>& cells) {
      if (!needle.empty() && !rowMatches(cells, needle)) return;
      ++out.matching;
      // Counted before the cap: five matches with `most` 2 give two rows and matching 5.
      if (out.rows.size() >= most) return;
      out.rows.push_back(cells);
      // The index is the section's, not that of out.rows.
      if (bills) out.billIds.push_back(section.billIdAt(i));
    });
  }
  // Without a search the loop may stop early, so its tally is replaced by the full count.
  if (needle.empty()) out.matching = count;
  return out;
}

}  // namespace morvane
