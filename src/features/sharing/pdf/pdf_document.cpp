// Writes the document's laid-out pages (pdf_pages.h) with Qt's PDF writer at a fine
// resolution, one PDF page per laid-out page.
#include "features/sharing/pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "features/sharing/pdf/pdf_pages.h"

namespace morvane {

namespace {

// Renders a document into PDF bytes held in memory, with one painter drawing through a writer onto
// a byte buffer. Pages are either all laid out first, so the total is known, or painted one by one
// as their layout closes. Both ways pass through the same start step, which sizes and opens each
// page before anything is drawn on it.
constexpr int kResolution = 720;  // device pixels per inch; 10 per point
constexpr double kScale = kResolution / 72.0;

QPageLayout layoutOf(double widthPt, double heightPt) {
  // ExactMatch keeps a roll's odd size from snapping to a similar standard one.
  const QPageSize size(QSizeF(widthPt, heightPt), QPageSize::Point, QString(),
                       QPageSize::ExactMatch);
  // Zero margins put the painter's origin at the paper's corner; the page painter adds the
  // section's margins itself.
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QByteArray xmpOf(const QString& title, const QString& author) {
  // Markup characters would break the XML: "A & B" goes in as "A &amp; B".
  const auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
  return QByteArray(
             "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
             "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
             "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
             "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
             "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>") +
         escaped(title) + "</rdf:li></rdf:Alt></dc:title><dc:creator><rdf:Seq><rdf:li>" +
         escaped(author) +
         "</rdf:li></rdf:Seq></dc:creator></rdf:Description></rdf:RDF></x:xmpmeta>"
         "<?xpacket end='w'?>";
}

}  // namespace

QByteArray PdfDocument::render() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kResolution);
  writer.setTitle(title);
  writer.setCreator(author.isEmpty() ? QStringLiteral("Morvane") : author);
  if (!author.isEmpty()) writer.setDocumentXmpMetadata(xmpOf(title, author));

  QPainter painter;
  const auto start = [&](int index, QSizeF size) {
    // The layout applies to the next page opened, so it is set before begin() or newPage().
    // begin() opens page 0 itself.
    if (!writer.setPageLayout(layoutOf(size.width(), size.height()))) {
      throw PdfRenderError("The page size could not be set.");
    }
    if (index == 0) {
      if (!painter.begin(&writer)) throw PdfRenderError("The PDF writer could not start.");
    } else if (!writer.newPage()) {
      throw PdfRenderError("The PDF writer could not add a page.");
    }
  };
  if (countsPages) {
    const PdfPages pages(*this, &writer, kScale);
    for (int index = 0; index < pages.count(); ++index) {
      start(index, pages.sizePt(index));
      pages.paint(painter, index);
    }
  } else {
    PdfPages::paintAsLaidOut(*this, &writer, kScale, painter, start);
  }
  // Even without sections one empty page was started, so the painter is active here; end()
  // completes the file in the buffer.
  if (!painter.end()) throw PdfRenderError("The PDF could not be finished.");
  buffer.close();
  return bytes;
}

}  // namespace morvane
