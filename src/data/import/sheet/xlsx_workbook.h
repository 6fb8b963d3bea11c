// Reads the first worksheet of an XLSX package into rows of cell texts, for SheetReader.
// Elements and the attributes r, t, Id and Target are matched by their full written name.
// Refuses hostile sheets (too many rows, references outside the largest sheet) as
// UnreadableSheet "broken" before any gap is padded.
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

// The rows of the first worksheet, gap rows included. Throws UnreadableSheet "broken" for
// a package that cannot be read or holds no worksheet, SheetXmlError for a malformed part.
std::vector<std::vector<std::string>> readFirstSheet(std::span<const std::uint8_t> bytes);

// The 0-based column of a cell reference ("A1" gives 0, "AA3" gives 26), from its leading
// capital letters; none without them. Throws UnreadableSheet "broken" when the reference
// lies beyond column 16,384 or row 1,048,576.
std::optional<std::size_t> cellColumn(std::string_view reference);

}  // namespace morvane::sheet
