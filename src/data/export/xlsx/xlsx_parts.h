// The XML texts of the parts of a workbook written by XlsxWriter, each a complete part
// with its declaration. Kept apart from the packaging so tests can read a part directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/export/xlsx_sheet_stream.h"
#include "data/export/xlsx_writer.h"

namespace morvane::xlsx {

std::string contentTypes(std::size_t sheetCount);
std::string packageRelationships();
// Names must already be cleaned (sheetName) and escaped (escapeText).
std::string workbook(const std::vector<std::string>& escapedNames);
std::string workbookRelationships(std::size_t sheetCount);
std::string styles();
std::string worksheet(const XlsxSheet& sheet);
// The worksheet part in pieces, for a sheet written as its rows are read: the declaration
// and everything before the first row, one row (`index` from 0), and the part's end.
std::string worksheetStart(const std::map<int, double>& widths);
void worksheetRow(std::string& out, std::size_t index, const XlsxRow& cells);
std::string_view worksheetEnd();

// Characters : \ / ? * [ ] become spaces, the ends are trimmed, the result is cut to 31
// UTF-16 code units; an empty name becomes "Sheet". Not escaped.
std::string sheetName(std::string_view name);
// Control characters other than tab, line feed and carriage return removed; & < > and the
// double quote escaped, a carriage return written as a character reference.
std::string escapeText(std::string_view text);
// Bijective base 26: 1 gives A, 27 gives AA, 703 gives AAA.
std::string columnLetters(std::size_t column);
// The style id of a cell: 0 plain, 1 bold, 2 money, 3 bold money, 4 date.
int styleOf(const XlsxCell& cell);

}  // namespace morvane::xlsx
