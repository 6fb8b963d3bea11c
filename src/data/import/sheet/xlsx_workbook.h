// Reads the first worksheet of an XLSX package into rows of cell texts, for SheetReader.
// Elements and the attributes r, t, Id and Target are matched by their full written name.
// Refuses hostile sheets (too many rows or cells, references outside the largest sheet,
// too much markup or text) as UnreadableSheet "broken" before any gap is padded, so a
// small file cannot make the reader allocate more than a real import needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::sheet {

// The largest sheet a spreadsheet program makes, and the most rows with cells we take.
inline constexpr std::int64_t kMaxColumns = 16384;
inline constexpr std::int64_t kMaxRowNumber = 1048576;
inline constexpr std::size_t kMaxRowsWithCells = 100000;
// The most cells a sheet may hold once its gaps are padded, in XLSX and CSV alike: each
// row counts as wide as its last cell. A real import of 100,000 rows of 30 cells fits.
inline constexpr std::size_t kMaxCells = 5000000;
// The most markup ("<" bytes) one XML part may hold before it is parsed: every element
// becomes a node in memory, so this bounds the parsed tree.
inline constexpr std::size_t kMaxMarkup = 20000000;
// The most text all cells may hold together; a shared string counts in every cell that
// names it, since each cell gets its own copy.
inline constexpr std::size_t kMaxCellTextBytes = 200ull * 1024 * 1024;

// The rows of the first worksheet, gap rows included. Throws UnreadableSheet "broken" for
// a package that cannot be read or holds no worksheet, SheetXmlError for a malformed part.
std::vector<std::vector<std::string>> readFirstSheet(std::span<const std::uint8_t> bytes);

// The 0-based column of a cell reference ("A1" gives 0, "AA3" gives 26), from its leading
// capital letters; none without them. Throws UnreadableSheet "broken" when the reference
// lies beyond column 16,384 or row 1,048,576.
std::optional<std::size_t> cellColumn(std::string_view reference);

}  // namespace morvane::sheet
