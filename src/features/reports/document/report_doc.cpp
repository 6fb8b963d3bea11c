// The document itself and its CSV writer.
#include "features/reports/document/report_doc.h"

#include "data/export/sheet_writer.h"

namespace morvane {

namespace {

void addLine(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += ReportDoc::csvQuote(fields[i]);
  }
  out += '\n';
}

}  // namespace

ReportDoc::ReportDoc(std::string title, std::string subtitle, std::vector<SummaryLine> summary,
                     std::vector<ReportSection> sections, std::vector<std::string> notes)
    : title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      summary_(std::move(summary)),
      sections_(std::move(sections)),
      notes_(std::move(notes)) {}

// The copy moves from paged to packed rows by filling packed and clearing paged, because the
// readers test paged first. The packedBills flag is copied along, so opensBills answers the same.
// Every page is read during this call, and a changed count of rows throws RowPagesChanged.
ReportSection ReportSection::held() const {
  ReportSection copy = *this;
  if (!paged) return copy;
  copy.packed = paged->held();
  copy.paged = nullptr;
  return copy;
}

void ReportSection::appendCsvRow(std::size_t i, std::string& out) const {
  // Paged is tested before packed, the same order as in rowCount and withRow, so that they all
  // read one source.
  if (paged) return paged->appendCsv(i, out);
  if (packed) return packed->appendCsv(i, out);
  const std::vector<Cell>& row = rows[i];
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c > 0) out += ',';
    row[c].appendCsv(out);
  }
}

bool ReportDoc::isEmpty() const {
  if (!summary_.empty()) return false;
  for (const ReportSection& section : sections_) {
    if (section.hasRows()) return false;
  }
  return true;
}

std::string ReportDoc::csvQuote(const std::string& text) {
  std::string out;
  SheetWriter::appendGuardedField(out, text);
  return out;
}

QByteArray ReportDoc::toCsv(WorkProgress* progress) const {
  if (progress) {
    // The rows of all sections are counted before the first step, so the total does not grow
    // during the writing.
    for (const ReportSection& section : sections_) progress->addToTotal(section.rowCount());
  }
  std::string out = "\xEF\xBB\xBF";
  addLine(out, {title_});
  addLine(out, {subtitle_});
  if (!summary_.empty()) {
    out += '\n';
    for (const SummaryLine& line : summary_) addLine(out, {line.label, line.value.csv()});
  }
  // A section without rows still writes its title and headings here, while the PDF leaves it out.
  for (const ReportSection& section : sections_) {
    out += '\n';
    addLine(out, {section.title});
    addLine(out, section.headers);
    for (std::size_t r = 0; r < section.rowCount(); ++r) {
      if (progress) progress->step();
      // These fields come guarded and quoted already; passing them through addLine would quote
      // them twice.
      section.appendCsvRow(r, out);
      out += '\n';
    }
  }
  for (const std::string& note : notes_) {
    out += '\n';
    addLine(out, {note});
  }
  return QByteArray::fromStdString(out);
}

}  // namespace morvane
