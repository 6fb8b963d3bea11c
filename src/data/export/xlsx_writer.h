// Writes sheets of typed cells as one XLSX workbook in memory and returns the file's bytes;
// the report document's spreadsheet output and the reports' Excel download call it. It
// knows text and number cells, bold, one money format with two decimals and grouping, and
// fixed column widths. Every input produces a file; number values must be finite.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvane {

struct XlsxText {
  std::string text;
  bool bold = false;
};

struct XlsxNumber {
  std::variant<std::int64_t, double> value;
  bool money = false;  // shown with the money format "#,##0.00"
  bool bold = false;
  bool date = false;  // a day number shown as "dd/mm/yyyy"; money is then ignored

  // A money cell holding the amount in rupees: 12345 paise gives 123.45.
  static XlsxNumber paise(std::int64_t amount, bool bold = false) {
    return XlsxNumber{static_cast<double>(amount) / 100.0, true, bold};
  }
  // A date cell of a year-month-day text ("2025-04-02"), as the spreadsheet's day number
  // (days since 30 December 1899); none for a text that is not such a date.
  static std::optional<XlsxNumber> day(std::string_view ymd);
  // A date cell's day as the spreadsheet shows it: "02/04/2025".
  std::string dayText() const;
};

using XlsxCell = std::variant<XlsxText, XlsxNumber>;

struct XlsxSheetStream;

struct XlsxSheet {
  std::string name;
  // First row first; none is a gap that writes nothing and keeps later cells' columns.
  std::vector<std::vector<std::optional<XlsxCell>>> rows;
  // 0-based column index to width in the spreadsheet's character units.
  std::map<int, double> widths;
};

// A worksheet part written a few rows at a time into an unnamed temporary file that only
// this process can reach and that goes when it is closed: the part of a year's sheet is
// larger than the memory a download may take. Rows are numbered from 1 in the order added.
class XlsxWorksheetPart {
 public:
  explicit XlsxWorksheetPart(const std::map<int, double>& widths);
  void add(const std::vector<std::optional<XlsxCell>>& cells);
  // Writes the rows added so far to the file.
  void flush();

 private:
  friend class XlsxWriter;
  struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileClose> file_;
  std::string pending_;
  std::size_t rows_ = 0;
};

class XlsxWriter {
 public:
  // The sheets in the order given; the first is the one a spreadsheet program opens on.
  static std::vector<std::uint8_t> build(const std::vector<XlsxSheet>& sheets);
  // The same workbook from sheets whose rows are made as they are written: one page of a
  // sheet's rows is held at a time. A failure making the rows reaches the caller.
  static std::vector<std::uint8_t> build(const std::vector<XlsxSheetStream>& sheets);
  // The workbook of worksheet parts written already, one a sheet name, in that order.
  static std::vector<std::uint8_t> build(const std::vector<std::string>& sheetNames,
                                         std::vector<XlsxWorksheetPart> worksheets);
};

}  // namespace morvane
