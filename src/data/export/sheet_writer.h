// CSV files of plain rows: UTF-8 with a byte-order mark, cells joined by "," and rows
// ended by CR LF, a cell with a quote, comma or line break wrapped in quotes with its
// inner quotes doubled. Rows are written with the cells they have, never padded.
//
// Two forms: `csv` hands cells back unchanged (the import's problem file and sample sheets
// return the user's own cells), `guardedCsv` puts a "'" in front of a text that a
// spreadsheet would run as a formula, as the report downloads do (numbers such as -9.50
// stay numbers). The bytes are returned in a string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

using SheetRow = std::vector<std::string>;

class SheetWriter {
 public:
  static std::string csv(const std::vector<SheetRow>& rows);
  static std::string guardedCsv(const std::vector<SheetRow>& rows);

  // One cell, quoted when it must be, otherwise unchanged.
  static std::string field(const std::string& text);
  // The text with a "'" in front when a spreadsheet would run it as a formula.
  static std::string guarded(const std::string& text);
  // field(guarded(text)) appended to `out`.
  static void appendGuardedField(std::string& out, std::string_view text);

  // guardedCsv written a row at a time: the byte-order mark first, then each row.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  static void appendGuardedRow(std::string& out, const SheetRow& row);
};

}  // namespace morvane
