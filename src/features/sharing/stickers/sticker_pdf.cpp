// Each page is a section of its own holding one grid of label cells, so a page never takes
// more than columns x rows labels, and the stock's margins are the page margins: a label's
// position is measured from the page's top-left corner.
#include "features/sharing/stickers/sticker_pdf.h"

#include <QBuffer>
#include <QPdfWriter>

#include <algorithm>

#include "features/sharing/pdf/pdf_block_painter.h"
#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/stickers/sticker_label.h"

namespace morvane {

namespace {

// Measures at the resolution the document is written at, so texts measure as they paint.
constexpr int kMeasureResolution = 720;

}  // namespace

int StickerPdf::skipped(const StickerLayout& layout, int start) {
  if (!layout.isSheet()) return 0;
  return std::clamp(start - 1, 0, layout.perPage() - 1);
}

QByteArray StickerPdf::build(const std::vector<Sticker>& stickers, BarcodeSize size,
                             const StickerLayout& layout, const std::optional<std::string>& shop,
                             int start) {
  const PdfDocument labels = document(stickers, size, layout, shop, start);
  // A PDF cannot hold no page: with nothing to print there is no file.
  if (labels.sections.empty()) return {};
  return labels.render();
}

PdfDocument StickerPdf::document(const std::vector<Sticker>& stickers, BarcodeSize size,
                                 const StickerLayout& layout,
                                 const std::optional<std::string>& shop, int start) {
  QByteArray scratch;
  QBuffer buffer(&scratch);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter measureDevice(&buffer);
  measureDevice.setResolution(kMeasureResolution);
  const PdfBlockPainter measure(&measureDevice, kMeasureResolution / 72.0);

  const int empty = skipped(layout, start);
  const std::size_t slotCount = static_cast<std::size_t>(empty) + stickers.size();
  const std::size_t perPage = static_cast<std::size_t>(std::max(1, layout.perPage()));

  PageFormat format = layout.pageFormat();
  format.margins = PageMargins{PageFormat::mm(layout.top), 0, 0, PageFormat::mm(layout.left)};

  PdfDocument document;
  document.title = QStringLiteral("Stickers");
  for (std::size_t first = 0; first < slotCount; first += perPage) {
    PdfGrid grid;
    grid.columns = std::max(1, layout.columns);
    grid.cellWidthPt = PageFormat::mm(layout.width);
    grid.cellHeightPt = PageFormat::mm(layout.height);
    grid.gapXPt = PageFormat::mm(layout.gap);
    for (std::size_t slot = first; slot < std::min(slotCount, first + perPage); ++slot) {
      if (slot < static_cast<std::size_t>(empty)) {
        grid.cells.push_back(PdfGap{0});
      } else {
        grid.cells.push_back(
            StickerLabel::build(stickers[slot - empty], layout, size, shop, measure));
      }
    }
    PdfSection section;
    section.format = format;
    section.body.push_back(std::move(grid));
    document.sections.push_back(std::move(section));
  }
  return document;
}

}  // namespace morvane
