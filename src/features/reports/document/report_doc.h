// The one model of every tabular output: a titled document with labelled figures, titled
// tables and closing notes, built by the report builders and the list exports, shown by
// the report viewer, and written here as CSV (UTF-8 with a byte-order mark, formula cells
// guarded), PDF (A4, the shared shop header) and XLSX (one sheet). Immutable once built;
// the writers keep no state.
#pragma once

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/progress/work_progress.h"
#include "data/local/tables.h"
#include "features/reports/document/packed_rows.h"
#include "features/reports/document/report_cell.h"
#include "features/reports/document/row_pages.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

enum class Tone { normal, good, bad };

struct SummaryLine {
  std::string label;
  Cell value;
  bool big = false;
  Tone tone = Tone::normal;
  std::optional<std::string> key = std::nullopt;
};

// A table: its rows held as cells, or, for a table that grows with the business, packed and
// made into cells a row at a time as they are read, or read from the business a page at a
// time as they are written (rows and billIds then stay empty). Readers go through rowCount
// and withRow, which serve all three.
struct ReportSection {
  std::string title;
  std::vector<std::string> headers;
  std::vector<std::vector<Cell>> rows = {};  // one cell per heading
  std::optional<std::vector<std::string>> billIds = std::nullopt;
  bool searchable = false;
  std::shared_ptr<const PackedRows> packed = nullptr;
  bool packedBills = false;  // the packed or paged rows carry the ids of their bills
  std::shared_ptr<const RowPages> paged = nullptr;

  std::size_t rowCount() const {
    if (paged) return paged->size();
    return packed ? packed->size() : rows.size();
  }
  bool hasRows() const { return rowCount() > 0; }
  // use(row i), below rowCount; a packed row lives for the call only, so use returns no
  // reference into it.
  template <class Use>
  decltype(auto) withRow(std::size_t i, Use&& use) const {
    if (!packed && !paged) return use(rows[i]);
    const std::vector<Cell> made = paged ? paged->row(i) : packed->row(i);
    return use(made);
  }
  // Row i (below rowCount) appended to `out` as a line of CSV fields without its line end.
  void appendCsvRow(std::size_t i, std::string& out) const;
  // A row opens the bill it is about.
  bool opensBills() const { return packed || paged ? packedBills : billIds.has_value(); }
  std::string billIdAt(std::size_t i) const {
    if (paged) return paged->billId(i);
    return packed ? packed->billId(i) : billIds->at(i);
  }
  // The same table with paged rows read now and held packed, to be read after what they
  // are read from is gone; any other table as it is.
  ReportSection held() const;
};

class ReportDoc {
 public:
  ReportDoc(std::string title, std::string subtitle, std::vector<SummaryLine> summary,
            std::vector<ReportSection> sections, std::vector<std::string> notes);

  const std::string& title() const { return title_; }
  const std::string& subtitle() const { return subtitle_; }
  const std::vector<SummaryLine>& summary() const { return summary_; }
  const std::vector<ReportSection>& sections() const { return sections_; }
  const std::vector<std::string>& notes() const { return notes_; }

  // No summary line and no table row; titles, headings and notes do not count.
  bool isEmpty() const;

  // With progress, the CSV and PDF writers count every table row they write on it (the PDF
  // writes each row twice: to lay its pages out and to paint them) and stop with
  // WorkCancelled at the next row after a cancel.
  QByteArray toCsv(WorkProgress* progress = nullptr) const;
  // Throws FontLoadError or PdfRenderError when the PDF cannot be made.
  QByteArray toPdf(const BusinessData& business, WorkProgress* progress = nullptr) const;
  // The PDF's document, for printing its own pages; it holds a copy of the rows, so it may
  // outlive this document.
  PdfDocument toPdfDocument(const BusinessData& business) const;
  QByteArray toXlsx() const;

  // One CSV field: a text that a spreadsheet would run as a formula gets a "'" in front,
  // and a text with a quote, comma or line break is quoted.
  static std::string csvQuote(const std::string& text);
  // The sheet's name from the title: ":", "\", "/", "?", "*", "[" and "]" become blanks,
  // cut to 31 characters.
  static std::string sheetNameOf(const std::string& title);

 private:
  std::string title_;
  std::string subtitle_;
  std::vector<SummaryLine> summary_;
  std::vector<ReportSection> sections_;
  std::vector<std::string> notes_;
};

}  // namespace morvane
