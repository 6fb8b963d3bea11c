// Turns a spreadsheet file the user chose into rows of cell texts: the first worksheet of
// an XLSX workbook, or a CSV text whose separator it detects. The import screens match
// headers and check values on the rows; this knows nothing of products or parties. Every
// operation is static, works on bytes in memory and writes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/import/sheet/sheet_errors.h"

namespace morvane {

class SheetReader {
 public:
  using Row = std::vector<std::string>;

  // The rows with at least one non-blank cell. Throws UnreadableSheet "xls" for a file
  // named .xls, "empty" when no such row is left, "broken" for an unreadable XLSX.
  static std::vector<Row> read(std::span<const std::uint8_t> bytes, std::string_view fileName);

  // The rows of a CSV text, blank rows included; the separator is comma, semicolon or
  // tab, whichever splits the first line into the most pieces. Throws UnreadableSheet
  // "broken" for a text of more cells than a sheet may hold.
  static std::vector<Row> csv(std::string_view text);

  // The rows of the first worksheet of an XLSX package, gap rows included.
  static std::vector<Row> xlsxSheet(std::span<const std::uint8_t> bytes);

  // The text of a numeric cell value: whole numbers below 10^15 as integers, others with
  // at most ten decimals; text that is not a finite number comes back unchanged.
  static std::string number(std::string_view text);

  // The bytes of a CSV file as UTF-8 text, without NULs: UTF-16 (little or big endian)
  // after its byte-order mark, strict UTF-8 without its first U+FEFF, or Latin-1 when
  // the bytes are neither.
  static std::string text(std::span<const std::uint8_t> bytes);
};

}  // namespace morvane
