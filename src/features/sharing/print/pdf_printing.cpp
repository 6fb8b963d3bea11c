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

#include <algorithm>
#include <cmath>

#include "features/sharing/print/print_service.h"

namespace morvane {

namespace {

constexpr double kMaxRenderDpi = 300;

QPageLayout layoutFor(const QSizeF& pagePoints) {
  const QPageSize size(pagePoints, QPageSize::Point, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QSizeF printedPageSize(const PageFormat& format, const QSizeF& pdfPage) {
  const double width = format.widthPt > 0 ? format.widthPt : pdfPage.width();
  if (format.heightPt && format.widthPt > 0) return QSizeF(width, *format.heightPt);
  // A roll's page keeps the content's shape at the roll's width.
  const double height =
      pdfPage.width() > 0 ? pdfPage.height() * width / pdfPage.width() : pdfPage.height();
  return QSizeF(width, height);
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
                       int copies) {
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

  printer.setFullPage(true);
  const int pageCount = document.pageCount();
  const QSizeF firstSize = printedPageSize(format, document.pagePointSize(0));
  if (!printer.setPageLayout(layoutFor(firstSize))) throw PrintError("page size refused");

  QPainter painter;
  if (!painter.begin(&printer)) throw PrintError("painting cannot begin");
  try {
    bool first = true;
    // Copies made here come out collated: the whole document, then the whole document again.
    for (int copy = 0; copy < repeats; ++copy) {
      for (int page = 0; page < pageCount; ++page) {
        const QSizeF pagePoints = printedPageSize(format, document.pagePointSize(page));
        if (!first) {
          printer.setPageLayout(layoutFor(pagePoints));
          if (!printer.newPage()) throw PrintError("printer refused a new page");
        }
        first = false;
        const double dpi = std::min<double>(kMaxRenderDpi, printer.resolution());
        const QSize pixels(
            std::max(1, static_cast<int>(std::lround(pagePoints.width() * dpi / 72))),
            std::max(1, static_cast<int>(std::lround(pagePoints.height() * dpi / 72))));
        const QImage image = renderPage(document, page, pixels);
        painter.drawImage(QRectF(0, 0, printer.width(), printer.height()), image);
      }
    }
  } catch (...) {
    painter.end();
    printer.abort();
    throw;
  }
  if (!painter.end()) throw PrintError("printer did not finish the job");
}

}  // namespace morvane
