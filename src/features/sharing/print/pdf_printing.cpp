// The document is laid out once for the printer, measured at the printer's own resolution,
// and every copy paints the same laid-out pages; a page is fitted to the paper by the
// painter's transform, so nothing is turned into a picture on the way.
#include "features/sharing/print/pdf_printing.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

#include "features/sharing/pdf/pdf_pages.h"
#include "features/sharing/print/print_service.h"

namespace morvane {

namespace {

QPageLayout layoutFor(const QPageSize& paper, QPageLayout::Orientation orientation) {
  return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QPageSize exactSize(const QSizeF& points) {
  return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// The printer page of one document page: a roll's page keeps the content's shape at the
// roll's width; a sheet is the paper, turned the way the page is.
QPageLayout printedLayout(const PageFormat& format, const QPageSize& sheet, const QSizeF& page) {
  if (!format.heightPt || format.widthPt <= 0) {
    const double width = format.widthPt > 0 ? format.widthPt : page.width();
    const double height = page.width() > 0 ? page.height() * width / page.width() : page.height();
    return layoutFor(exactSize(QSizeF(width, height)), QPageLayout::Portrait);
  }
  const bool landscape = page.width() > page.height();
  return layoutFor(sheet, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The largest rectangle of the page's shape inside the printer page, centred.
QRectF fittedRect(const QSizeF& page, double widthPx, double heightPx) {
  if (page.width() <= 0 || page.height() <= 0) return QRectF(0, 0, widthPx, heightPx);
  const double fit = std::min(widthPx / page.width(), heightPx / page.height());
  const double w = page.width() * fit;
  const double h = page.height() * fit;
  return QRectF((widthPx - w) / 2, (heightPx - h) / 2, w, h);
}

// A document without a page would come out as one blank sheet.
void refuseEmpty(const PdfDocument& document) {
  if (document.sections.empty()) throw PrintError("the document has no page");
}

}  // namespace

void paintOnPrinter(QPrinter& printer, const PdfDocument& document, const PageFormat& format,
                    int copies, PaperChoice paper) {
  refuseEmpty(document);
  const int repeats = printer.supportsMultipleCopies() ? 1 : std::max(1, copies);
  if (printer.supportsMultipleCopies()) printer.setCopyCount(std::max(1, copies));

  const QPageSize sheet = paper == PaperChoice::keep
                              ? printer.pageLayout().pageSize()
                              : exactSize(QSizeF(format.widthPt, format.heightPt.value_or(0)));
  printer.setFullPage(true);
  const double scale = printer.resolution() / 72.0;
  const PdfPages pages(document, &printer, scale);
  if (!printer.setPageLayout(printedLayout(format, sheet, pages.sizePt(0)))) {
    throw PrintError("page size refused");
  }

  QPainter painter;
  if (!painter.begin(&printer)) throw PrintError("painting cannot begin");
  try {
    bool first = true;
    // Copies made here come out collated: the whole document, then the whole document again.
    for (int copy = 0; copy < repeats; ++copy) {
      for (int index = 0; index < pages.count(); ++index) {
        const QSizeF page = pages.sizePt(index);
        if (!first) {
          printer.setPageLayout(printedLayout(format, sheet, page));
          if (!printer.newPage()) throw PrintError("printer refused a new page");
        }
        first = false;
        const QRectF target = fittedRect(page, printer.width(), printer.height());
        painter.save();
        painter.translate(target.topLeft());
        if (page.width() > 0) {
          const double fit = target.width() / (page.width() * scale);
          painter.scale(fit, fit);
        }
        pages.paint(painter, index);
        painter.restore();
      }
    }
  } catch (...) {
    painter.end();
    printer.abort();
    throw;
  }
  if (!painter.end()) throw PrintError("printer did not finish the job");
}

void sendToPrinter(QPrinter& printer, const PdfDocument& document, const PageFormat& format,
                   int copies, PaperChoice paper) {
  refuseEmpty(document);
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
    paintOnPrinter(printer, document, format, copies, paper);
    return;
  }
  const QByteArray pdf = document.render();
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
    throw PrintError("cannot write " + file.toStdString());
  }
}

}  // namespace morvane
