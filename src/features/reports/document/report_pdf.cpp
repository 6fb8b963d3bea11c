// The report document as an A4 PDF: the shop header with the title, the summary figures,
// every table that has rows (numeric columns right-aligned by the first row's cells) and
// the notes. Long tables flow over pages with their title and heading repeated. A PDF rendered at
// once reads the rows from the document itself; a document kept for later (printing) holds a copy
// of them.
#include <QString>

#include <memory>

#include "features/reports/document/report_doc.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Every table row is made twice as the document renders: once to lay the pages out, once to
// paint them.
constexpr std::size_t kRowReads = 2;

// The table of a section with rows; the rows are read from `cells`, the section itself or a
// copy of it.
PdfTable tableOf(const ReportSection& section, std::shared_ptr<const ReportSection> cells,
                 const DocumentTheme& theme, WorkProgress* progress) {
  std::vector<PdfAlign> aligns;
  cells->withRow(0, [&](const std::vector<Cell>& first) {
    for (std::size_t i = 0; i < section.headers.size(); ++i) {
      const bool numeric = i < first.size() && first[i].numeric();
      aligns.push_back(numeric ? PdfAlign::right : PdfAlign::left);
    }
  });
  std::vector<QString> headings;
  for (const std::string& heading : section.headers) headings.push_back(q(heading));
  PdfTable table =
      PdfTable::ofTexts(headings, {}, aligns, theme.bold.withSize(8), theme.normal.withSize(8));
  // The rows become texts as their page is laid out or painted: a long register would not
  // fit in memory as blocks.
  std::vector<PdfTextStyle> styles;
  for (const PdfAlign align : aligns) styles.push_back(theme.normal.withSize(8).withAlign(align));
  const std::size_t count = section.rowCount();
  if (progress) progress->addToTotal(count * kRowReads);
  table.rowSource = PdfTable::RowSource{
      count, [cells = std::move(cells), styles = std::move(styles), progress](std::size_t i) {
        if (progress) progress->step();
        return cells->withRow(i, [&styles](const std::vector<Cell>& row) {
          std::vector<PdfBlock> texts;
          texts.reserve(styles.size());
          for (std::size_t c = 0; c < styles.size(); ++c)
            texts.push_back(PdfText{c < row.size() ? q(row[c].display()) : QString(), styles[c]});
          return texts;
        });
      }};
  table.headerFill = theme.headingFill;
  table.grid = PdfLineStyle{0.5, QColor(0xBD, 0xBD, 0xBD), false};
  return table;
}

enum class RowsHeld { borrowed, copied };

// The section as the PDF's rows read it: borrowed, the document's own, with no owner to keep;
// else a copy (packed rows are shared, as they never change; paged rows are read and held,
// as a printed document is painted after its reads are over).
std::shared_ptr<const ReportSection> rowsOf(const ReportSection& table, RowsHeld held) {
  if (held == RowsHeld::copied) return std::make_shared<const ReportSection>(table.held());
  return {std::shared_ptr<void>(), &table};
}

// The document's PDF; with borrowed rows it must be rendered while the document lives.
PdfDocument documentOf(const ReportDoc& doc, const BusinessData& business, RowsHeld held,
                       WorkProgress* progress) {
  const std::string& title = doc.title();
  const std::string& subtitle = doc.subtitle();
  const DocumentTheme& theme = DocumentPdfs::theme();
  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(28));
  std::vector<QString> lines;
  if (!subtitle.empty()) lines.push_back(q(subtitle));
  section.body.push_back(DocumentPdfs::header(business, q(title).toUpper(), lines));
  section.body.push_back(pdfGap(16));
  for (const SummaryLine& line : doc.summary()) {
    const PdfTextStyle style = line.big ? theme.bold : theme.normal;
    PdfBox row;
    row.padding = PageMargins{2, 0, 2, 0};
    row.children.push_back(pdfLabelValue(q(line.label), q(line.value.display()), style));
    section.body.push_back(row);
  }
  for (const ReportSection& table : doc.sections()) {
    if (!table.hasRows()) continue;
    section.body.push_back(pdfGap(14));
    PdfTable shown = tableOf(table, rowsOf(table, held), theme, progress);
    // The section's title stands over its rows on every page they reach, so that tables
    // that continue (B2B, B2C, notes, HSN) are told apart on every page.
    shown.caption = {pdfText(q(table.title), theme.bold.withSize(12))};
    section.body.push_back(std::move(shown));
  }
  for (const std::string& note : doc.notes()) {
    section.body.push_back(pdfGap(10));
    section.body.push_back(pdfText(q(note), theme.normal.withSize(8).withColor(theme.grey)));
  }
  PdfDocument document{q(title), q(business.name), {section}};
  document.countsPages = false;  // no heading or foot numbers its pages
  return document;
}

}  // namespace

QByteArray ReportDoc::toPdf(const BusinessData& business, WorkProgress* progress) const {
  return documentOf(*this, business, RowsHeld::borrowed, progress).render();
}

PdfDocument ReportDoc::toPdfDocument(const BusinessData& business) const {
  return documentOf(*this, business, RowsHeld::copied, nullptr);
}

}  // namespace morvane
