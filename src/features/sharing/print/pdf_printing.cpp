// Pages are rendered at no more than 300 dpi: enough for laser and thermal printers (203
// dpi) while an A4 page stays near 35 MB as a picture, where the printer's own 1200 dpi
// would need half a gigabyte.
#include "features/sharing/print/pdf_printing.h"

#include <QBuffer>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

#include "features/sharing/print/print_service.h"

namespace morvane {

namespace {

constexpr double kMaxRenderDpi = 300;

QPageLayout layoutFor(const QPageSize& paper, QPageLayout::Orientation orientation) {
  return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QPageSize exactSize(const QSizeF& points) {
  return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// The printer page of one PDF page: a roll's page keeps the content's shape at the roll's
// width; a sheet is the paper, turned the way the page is.
QPageLayout printedLayout(const PageFormat& format, const QPageSize& sheet, const QSizeF& pdfPage) {
  if (!format.heightPt || format.widthPt <= 0) {
    const double width = format.widthPt > 0 ? format.widthPt : pdfPage.width();
    const double height =
        pdfPage.width() > 0 ? pdfPage.height() * width / pdfPage.width() : pdfPage.height();
    return layoutFor(exactSize(QSizeF(width, height)), QPageLayout::Portrait);
  }
  const bool landscape = pdfPage.width() > pdfPage.height();
  return layoutFor(sheet, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The largest rectangle of the page's shape inside the printer page, centred.
QRectF fittedRect(const QSizeF& pdfPage, double widthPx, double heightPx) {
  if (pdfPage.width() <= 0 || pdfPage.height() <= 0) return QRectF(0, 0, widthPx, heightPx);
  const double fit = std::min(widthPx / pdfPage.width(), heightPx / pdfPage.height());
  const double w = pdfPage.width() * fit;
  const double h = pdfPage.height() * fit;
  return QRectF((widthPx - w) / 2, (heightPx - h) / 2, w, h);
}

QImage renderPage(QPdfDocument& document, int page, const QSize& targetPixels) {
  const QImage rendered = document.render(page, targetPixels);
  if (rendered.isNull()) throw PrintError("page " + std::to_string(page + 1) + " not rendered");
  // Pages without a painted background must print on white paper, not as transparency.
  QImage onWhite(rendered.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter painter(&onWhite);
  painter.drawImage(0, 0, rendered);
  return onWhite;
}

}  // namespace

void paintPdfOnPrinter(QPrinter& printer, const QByteArray& pdf, const PageFormat& format,
                       int copies, PaperChoice paper) {
  QByteArray data = pdf;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) throw PrintError("document not readable");
  QPdfDocument document;
  document.load(&buffer);
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) {
    throw PrintError("document is not a readable PDF");
  }
  const int repeats = printer.supportsMultipleCopies() ? 1 : std::max(1, copies);
  if (printer.supportsMultipleCopies()) printer.setCopyCount(std::max(1, copies));

  const QPageSize sheet = paper == PaperChoice::keep
                              ? printer.pageLayout().pageSize()
                              : exactSize(QSizeF(format.widthPt, format.heightPt.value_or(0)));
  printer.setFullPage(true);
  const int pageCount = document.pageCount();
  if (!printer.setPageLayout(printedLayout(format, sheet, document.pagePointSize(0)))) {
    throw PrintError("page size refused");
  }

  QPainter painter;
  if (!painter.begin(&printer)) throw PrintError("painting cannot begin");
  try {
    bool first = true;
    // Copies made here come out collated: the whole document, then the whole document again.
    for (int copy = 0; copy < repeats; ++copy) {
      for (int page = 0; page < pageCount; ++page) {
        const QSizeF pdfPage = document.pagePointSize(page);
        const QPageLayout layout = printedLayout(format, sheet, pdfPage);
        if (!first) {
          printer.setPageLayout(layout);
          if (!printer.newPage()) throw PrintError("printer refused a new page");
        }
        first = false;
        const QRectF target = fittedRect(pdfPage, printer.width(), printer.height());
        const QSizeF targetPoints = target.size() * 72.0 / printer.resolution();
        const double dpi = std::min<double>(kMaxRenderDpi, printer.resolution());
        const QSize pixels(
            std::max(1, static_cast<int>(std::lround(targetPoints.width() * dpi / 72))),
            std::max(1, static_cast<int>(std::lround(targetPoints.height() * dpi / 72))));
        painter.drawImage(target, renderPage(document, page, pixels));
      }
    }
  } catch (...) {
    painter.end();
    printer.abort();
    throw;
  }
  if (!painter.end()) throw PrintError("printer did not finish the job");
}

void printDocument(QPrinter& printer, const QByteArray& pdf, const PageFormat& format, int copies,
                   PaperChoice paper) {
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
    paintPdfOnPrinter(printer, pdf, format, copies, paper);
    return;
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
    throw PrintError("cannot write " + file.toStdString());
  }
}

}  // namespace morvane
