// Small documents of our own blocks for the printing tests: pages of a given size, each with
// a frame, a filled block whose place depends on the page number and a line of text, so
// that pages differ from one another and a misplaced or scaled page shows in pixels. A page
// without a height is a roll page as tall as its content.
#pragma once

#include <optional>
#include <vector>

#include "features/sharing/pdf/pdf_document.h"

namespace morvane::testing_documents {

struct SamplePage {
  double widthPt = 595.28;
  std::optional<double> heightPt = 841.89;
  double contentPt = 600;  // the frame's height on a roll page
};

inline PdfDocument sampleDocument(const std::vector<SamplePage>& pages) {
  PdfDocument document;
  document.title = QStringLiteral("Sample");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const SamplePage& page = pages[i];
    PdfSection section;
    section.format = PageFormat{page.widthPt, page.heightPt, PageMargins::all(10)};
    const double frame = page.heightPt ? *page.heightPt - 20 : page.contentPt;
    const double step = (frame - 160) / 4;
    PdfBox block;
    block.fill = QColor(Qt::black);
    block.widthPt = page.widthPt * 0.5;
    block.heightPt = 60;
    block.align = PdfAlign::center;
    PdfBox box;
    box.border = PdfLineStyle{3, QColor(Qt::black), false};
    box.heightPt = frame;
    box.padding = PageMargins::all(20);
    PdfTextStyle style;
    style.sizePt = 18;
    box.children = {pdfGap(step * static_cast<double>(i % 4)), block, pdfGap(20),
                    pdfText(QStringLiteral("Copy %1").arg(i + 1), style)};
    section.body.push_back(box);
    document.sections.push_back(std::move(section));
  }
  return document;
}

inline PdfDocument a4Document(int pageCount) {
  return sampleDocument(std::vector<SamplePage>(static_cast<std::size_t>(pageCount), SamplePage{}));
}

}  // namespace morvane::testing_documents
