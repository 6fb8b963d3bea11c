// Two passes: the layout measures every block and decides where each page breaks, then
// each page is painted on request, knowing the total number of pages for "Page n of total".
// Rolls get one page as tall as their content (split only past the largest page a PDF
// allows).
#include "features/sharing/pdf/pdf_pages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "features/sharing/pdf/pdf_block_painter.h"

namespace morvane {

namespace {

constexpr double kLargestPagePt = 14400;  // 200 inches, the PDF limit

struct Placement {
  const PdfBlock* block = nullptr;
  double yPt = 0;  // from the top of the body area
  double heightPt = 0;
  std::size_t from = 0;  // table and grid rows
  std::size_t to = 0;
  bool partial = false;
};

struct LaidPage {
  const PdfSection* section = nullptr;
  double heightPt = 0;
  double bodyTopPt = 0;
  std::vector<Placement> items;
  bool heading = true;
};

// Takes each page as soon as it is laid out.
using PageSink = std::function<void(LaidPage&&)>;

class Paginator {
 public:
  // `startsDocument`: the section's first page is the document's first page. With a sink,
  // each page goes to it as it closes instead of being kept.
  Paginator(const PdfBlockPainter& painter, const PdfSection& section, bool startsDocument,
            PageSink sink = {})
      : painter_(painter),
        section_(section),
        width_(section.format.contentWidth()),
        startsDocument_(startsDocument),
        sink_(std::move(sink)) {
    headingHeight_ =
        section.heading ? painter.height(*section.heading, width_) + section.headingGapPt : 0;
    footHeight_ = section.foot ? painter.height(*section.foot, width_) + section.footGapPt : 0;
  }

  std::vector<LaidPage> run() {
    open();
    for (const PdfBlock& block : section_.body) place(block);
    close();
    return std::move(pages_);
  }

 private:
  void open() {
    const PageMargins& m = section_.format.margins;
    const bool heading = section_.heading &&
                         !(startsDocument_ && closed_ == 0 && !section_.headingOnDocumentFirstPage);
    pageHeadingHeight_ = heading ? headingHeight_ : 0;
    current_ = LaidPage{&section_, 0, m.top + pageHeadingHeight_, {}, heading};
    const double page = section_.format.heightPt.value_or(kLargestPagePt);
    area_ = std::max(1.0, page - m.top - m.bottom - pageHeadingHeight_ - footHeight_);
    y_ = 0;
  }

  void close() {
    const PageMargins& m = section_.format.margins;
    current_.heightPt = section_.format.heightPt.value_or(std::min(
        kLargestPagePt, std::ceil(m.top + pageHeadingHeight_ + y_ + footHeight_ + m.bottom)));
    ++closed_;
    if (sink_) {
      sink_(std::move(current_));
    } else {
      pages_.push_back(std::move(current_));
    }
  }

  void breakPage() {
    close();
    open();
  }

  bool fits(double height) const { return y_ + height <= area_ + 1e-6; }

  void put(const PdfBlock& block, double height, std::size_t from = 0, std::size_t to = 0,
           bool partial = false) {
    current_.items.push_back(Placement{&block, y_, height, from, to, partial});
    y_ += height;
  }

  void place(const PdfBlock& block) {
    if (std::holds_alternative<PdfPageBreak>(block.node())) {
      breakPage();
      return;
    }
    if (const auto* gap = std::get_if<PdfGap>(&block.node())) {
      // Space is not carried over to the top of a new page.
      if (y_ > 0) y_ = std::min(area_, y_ + gap->heightPt);
      return;
    }
    if (const auto* table = std::get_if<PdfTable>(&block.node())) return placeTable(block, *table);
    if (const auto* grid = std::get_if<PdfGrid>(&block.node())) return placeGrid(block, *grid);
    const double height = painter_.height(block, width_);
    if (!fits(height) && y_ > 0) breakPage();
    put(block, height);
  }

  void placeTable(const PdfBlock& block, const PdfTable& table) {
    const PdfBlockPainter::TableFit laid = painter_.fit(table, width_);
    const double caption =
        table.caption.empty() ? 0
                              : painter_.height(table.caption.front(), width_) + table.captionGapPt;
    const double head = painter_.headerHeight(table, laid);
    const std::size_t count = table.rowCount();
    // Each row is measured as the pages reach it, so that a page laid out is a page whose
    // texts were just measured; the row that did not fit is measured once for the next page.
    std::size_t measured = count;
    double measuredHeight = 0;
    const auto rowHeight = [&](std::size_t index) {
      if (index != measured) {
        table.eachRow(index, index + 1, [&](std::size_t, const std::vector<PdfBlock>& row) {
          measuredHeight = painter_.rowHeight(table, row, laid);
        });
        if (index + 1 == count) measuredHeight += table.trailingSpacePt;
        measured = index;
      }
      return measuredHeight;
    };
    std::size_t next = 0;
    if (count == 0) {
      if (!fits(caption + head) && y_ > 0) breakPage();
      putCaption(table, caption);
      put(block, head, 0, 0, true);
      return;
    }
    while (next < count) {
      // The caption, the heading and at least one row go together.
      if (!fits(caption + head + rowHeight(next)) && y_ > 0) breakPage();
      putCaption(table, caption);
      double used = head;
      std::size_t end = next;
      while (end < count && (end == next || fits(used + rowHeight(end)))) used += rowHeight(end++);
      put(block, used, next, end, true);
      next = end;
      if (next < count) breakPage();
    }
  }

  void putCaption(const PdfTable& table, double height) {
    if (table.caption.empty()) return;
    put(table.caption.front(), height - table.captionGapPt);
    y_ += table.captionGapPt;
  }

  void placeGrid(const PdfBlock& block, const PdfGrid& grid) {
    const std::size_t rows = PdfBlockPainter::gridRows(grid);
    std::size_t next = 0;
    while (next < rows) {
      if (!fits(grid.cellHeightPt) && y_ > 0) breakPage();
      double used = 0;
      std::size_t end = next;
      while (end < rows) {
        const double add = grid.cellHeightPt + (end > next ? grid.gapYPt : 0);
        if (end > next && !fits(used + add)) break;
        used += add;
        ++end;
      }
      put(block, used, next, end, true);
      next = end;
      if (next < rows) breakPage();
    }
  }

  const PdfBlockPainter& painter_;
  const PdfSection& section_;
  double width_;
  bool startsDocument_;
  double headingHeight_ = 0;
  double pageHeadingHeight_ = 0;
  double footHeight_ = 0;
  double area_ = 0;
  double y_ = 0;
  LaidPage current_;
  std::vector<LaidPage> pages_;
  PageSink sink_;
  std::size_t closed_ = 0;  // pages closed, kept or given to the sink
};

// Paints a laid-out page with its top left corner at the painter's origin.
void paintPage(const PdfBlockPainter& blocks, QPainter& painter, const LaidPage& page,
               const PdfPageNumbers& numbers) {
  if (!page.section) return;
  const PdfSection& section = *page.section;
  const PageMargins& m = section.format.margins;
  const double width = section.format.contentWidth();
  if (section.heading && page.heading) {
    blocks.paint(painter, *section.heading, m.left, m.top, width,
                 blocks.height(*section.heading, width), numbers);
  }
  for (const Placement& item : page.items) {
    const double y = page.bodyTopPt + item.yPt;
    if (const auto* table = std::get_if<PdfTable>(&item.block->node()); table && item.partial) {
      blocks.paintTableRows(painter, *table, item.from, item.to, m.left, y, width, numbers);
    } else if (const auto* grid = std::get_if<PdfGrid>(&item.block->node()); grid && item.partial) {
      blocks.paintGridRows(painter, *grid, item.from, item.to, m.left, y, numbers);
    } else {
      blocks.paint(painter, *item.block, m.left, y, width, item.heightPt, numbers);
    }
  }
  if (section.foot) {
    const double h = blocks.height(*section.foot, width);
    blocks.paint(painter, *section.foot, m.left, page.heightPt - m.bottom - h, width, h, numbers);
  }
}

QSizeF sizeOf(const LaidPage& page) {
  const double width = page.section ? page.section->format.widthPt : PageFormat::a4().widthPt;
  return QSizeF(width, page.heightPt);
}

LaidPage emptyPage() { return LaidPage{nullptr, PageFormat::a4().heightPt.value_or(842), 0, {}}; }

}  // namespace

struct PdfPages::Laid {
  Laid(QPaintDevice* device, double scale) : blocks(device, scale) {}
  PdfBlockPainter blocks;
  std::vector<LaidPage> pages;
};

PdfPages::PdfPages(const PdfDocument& document, QPaintDevice* device, double scale)
    : laid_(std::make_unique<Laid>(device, scale)) {
  laid_->blocks.keepTableFits();  // the sections stay as they are while the pages live
  for (const PdfSection& section : document.sections) {
    std::vector<LaidPage> laid = Paginator(laid_->blocks, section, laid_->pages.empty()).run();
    std::move(laid.begin(), laid.end(), std::back_inserter(laid_->pages));
  }
  if (laid_->pages.empty()) laid_->pages.push_back(emptyPage());
}

int PdfPages::paintAsLaidOut(const PdfDocument& document, QPaintDevice* device, double scale,
                             QPainter& painter, const PageStart& start) {
  PdfBlockPainter blocks(device, scale);
  blocks.keepTableFits();
  int index = 0;
  const auto paintNext = [&](LaidPage&& page) {
    start(index, sizeOf(page));
    // No text counts the pages: the total is not known yet.
    paintPage(blocks, painter, page, PdfPageNumbers{index + 1, 0});
    ++index;
  };
  for (const PdfSection& section : document.sections) {
    Paginator(blocks, section, index == 0, paintNext).run();
  }
  if (index == 0) paintNext(emptyPage());
  return index;
}

PdfPages::~PdfPages() = default;

int PdfPages::count() const { return static_cast<int>(laid_->pages.size()); }

QSizeF PdfPages::sizePt(int index) const {
  return sizeOf(laid_->pages.at(static_cast<std::size_t>(index)));
}

void PdfPages::paint(QPainter& painter, int index) const {
  paintPage(laid_->blocks, painter, laid_->pages.at(static_cast<std::size_t>(index)),
            PdfPageNumbers{index + 1, count()});
}

}  // namespace morvane
