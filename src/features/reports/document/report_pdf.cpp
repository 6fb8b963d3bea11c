// The report document as an A4 PDF: the shop header with the title, the summary figures,
// every table that has rows (numeric columns right-aligned by the first row's cells) and
// the notes. Long tables flow over pages with their heading repeated.
#include <QString>

#include <memory>

#include "features/reports/document/report_doc.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

PdfBlock tableOf(const ReportSection& section, const DocumentTheme& theme) {
  std::vector<PdfAlign> aligns;
  for (std::size_t i = 0; i < section.headers.size(); ++i) {
    const bool numeric = i < section.rows.front().size() && section.rows.front()[i].numeric();
    aligns.push_back(numeric ? PdfAlign::right : PdfAlign::left);
  }
  std::vector<QString> headings;
  for (const std::string& heading : section.headers) headings.push_back(q(heading));
  PdfTable table =
      PdfTable::ofTexts(headings, {}, aligns, theme.bold.withSize(8), theme.normal.withSize(8));
  // The rows become texts as their page is laid out or painted, from a copy of the cells
  // that the document keeps: a long register would not fit in memory as blocks.
  std::vector<PdfTextStyle> styles;
  for (const PdfAlign align : aligns) styles.push_back(theme.normal.withSize(8).withAlign(align));
  const auto cells = std::make_shared<const std::vector<std::vector<Cell>>>(section.rows);
  table.rowSource = PdfTable::RowSource{
      cells->size(), [cells, styles = std::move(styles)](std::size_t i) {
        const std::vector<Cell>& row = (*cells)[i];
        std::vector<PdfBlock> texts;
        texts.reserve(styles.size());
        for (std::size_t c = 0; c < styles.size(); ++c)
          texts.push_back(PdfText{c < row.size() ? q(row[c].display()) : QString(), styles[c]});
        return texts;
      }};
  table.headerFill = theme.headingFill;
  table.grid = PdfLineStyle{0.5, QColor(0xBD, 0xBD, 0xBD), false};
  return table;
}

}  // namespace

QByteArray ReportDoc::toPdf(const BusinessData& business) const {
  return toPdfDocument(business).render();
}

PdfDocument ReportDoc::toPdfDocument(const BusinessData& business) const {
  const DocumentTheme& theme = DocumentPdfs::theme();
  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(28));
  std::vector<QString> lines;
  if (!subtitle_.empty()) lines.push_back(q(subtitle_));
  section.body.push_back(DocumentPdfs::header(business, q(title_).toUpper(), lines));
  section.body.push_back(pdfGap(16));
  for (const SummaryLine& line : summary_) {
    const PdfTextStyle style = line.big ? theme.bold : theme.normal;
    PdfBox row;
    row.padding = PageMargins{2, 0, 2, 0};
    row.children.push_back(pdfLabelValue(q(line.label), q(line.value.display()), style));
    section.body.push_back(row);
  }
  for (const ReportSection& table : sections_) {
    if (table.rows.empty()) continue;
    section.body.push_back(pdfGap(14));
    section.body.push_back(pdfText(q(table.title), theme.bold.withSize(12)));
    section.body.push_back(pdfGap(4));
    section.body.push_back(tableOf(table, theme));
  }
  for (const std::string& note : notes_) {
    section.body.push_back(pdfGap(10));
    section.body.push_back(pdfText(q(note), theme.normal.withSize(8).withColor(theme.grey)));
  }
  return PdfDocument{q(title_), q(business.name), {section}};
}

}  // namespace morvane
