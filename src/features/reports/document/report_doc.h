// The one model of every tabular output: a titled document with labelled figures, titled
// tables and closing notes, built by the report builders and the list exports, shown by
// the report viewer, and written here as CSV (UTF-8 with a byte-order mark, formula cells
// guarded), PDF (A4, the shared shop header) and XLSX (one sheet). Immutable once built;
// the writers keep no state.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

#include "core/progress/work_progress.h"
#include "data/local/tables.h"
#include "features/reports/document/report_cell.h"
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

struct ReportSection {
  std::string title;
  std::vector<std::string> headers;
  std::vector<std::vector<Cell>> rows = {};  // one cell per heading
  std::optional<std::vector<std::string>> billIds = std::nullopt;
  bool searchable = false;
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
