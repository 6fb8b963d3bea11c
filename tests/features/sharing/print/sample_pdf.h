// Small PDFs made in the test with Qt's PDF writer: pages of a given size, each with a
// frame, a filled block whose place depends on the page number and a line of text, so
// that pages differ from one another and a misplaced or scaled page shows in pixels.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace morvane::testing_pdfs {

struct SamplePage {
  double widthPt = 595.28;
  double heightPt = 841.89;
};

inline QPageLayout pointLayout(const SamplePage& page) {
  return QPageLayout(QPageSize(QSizeF(page.widthPt, page.heightPt), QPageSize::Point, QString(),
                               QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

inline QByteArray samplePdf(const std::vector<SamplePage>& pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageLayout(pointLayout(pages.front()));
  QPainter painter(&writer);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      writer.setPageLayout(pointLayout(pages[i]));
      writer.newPage();
    }
    const double w = pages[i].widthPt;
    const double h = pages[i].heightPt;
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(QRectF(10, 10, w - 20, h - 20));
    const double step = (h - 120) / 4;
    painter.fillRect(QRectF(w * 0.2, 40 + step * static_cast<double>(i % 4), w * 0.5, 60),
                     Qt::black);
    painter.setFont(QFont("Noto Sans", 18));
    painter.drawText(QPointF(30, h - 40), QStringLiteral("Copy %1").arg(i + 1));
  }
  painter.end();
  return bytes;
}

inline QByteArray a4Pdf(int pageCount) {
  return samplePdf(std::vector<SamplePage>(static_cast<std::size_t>(pageCount), SamplePage{}));
}

}  // namespace morvane::testing_pdfs
