// Two passes: the layout measures every block and decides where each page breaks, then the
// painter draws the pages, knowing the total number of pages for "Page n of total". Rolls
// get one page as tall as their content (split only past the largest page a PDF allows).
#include "features/sharing/pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "features/sharing/pdf/pdf_block_painter.h"

namespace morvane {

namespace {

constexpr int kResolution = 720;  // device pixels per inch; 10 per point
constexpr double kScale = kResolution / 72.0;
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

class Paginator {
 public:
  // `startsDocument`: the section's first page is the document's first page.
  Paginator(const PdfBlockPainter& painter, const PdfSection& section, bool startsDocument)
      : painter_(painter),
        section_(section),
        width_(section.format.contentWidth()),
        startsDocument_(startsDocument) {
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
    const bool heading = section_.heading && !(startsDocument_ && pages_.empty() &&
                                               !section_.headingOnDocumentFirstPage);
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
    pages_.push_back(std::move(current_));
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
    const double head = painter_.headerHeight(table, laid);
    std::vector<double> rows;
    for (const auto& row : table.rows) rows.push_back(painter_.rowHeight(table, row, laid));
    if (!rows.empty()) rows.back() += table.trailingSpacePt;
    std::size_t next = 0;
    if (rows.empty()) {
      if (!fits(head) && y_ > 0) breakPage();
      put(block, head, 0, 0, true);
      return;
    }
    while (next < rows.size()) {
      // The heading and at least one row go together.
      if (!fits(head + rows[next]) && y_ > 0) breakPage();
      double used = head;
      std::size_t end = next;
      while (end < rows.size() && (end == next || fits(used + rows[end]))) used += rows[end++];
      put(block, used, next, end, true);
      next = end;
      if (next < rows.size()) breakPage();
    }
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
};

QPageLayout layoutOf(double widthPt, double heightPt) {
  const QPageSize size(QSizeF(widthPt, heightPt), QPageSize::Point, QString(),
                       QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QByteArray xmpOf(const QString& title, const QString& author) {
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

  PdfBlockPainter blocks(&writer, kScale);
  blocks.keepTableFits();  // the sections stay as they are until the render ends
  std::vector<LaidPage> pages;
  for (const PdfSection& section : sections) {
    std::vector<LaidPage> laid = Paginator(blocks, section, pages.empty()).run();
    std::move(laid.begin(), laid.end(), std::back_inserter(pages));
  }
  if (pages.empty()) {
    pages.push_back(LaidPage{nullptr, PageFormat::a4().heightPt.value_or(842), 0, {}});
  }

  QPainter painter;
  const int total = static_cast<int>(pages.size());
  for (int index = 0; index < total; ++index) {
    const LaidPage& page = pages[index];
    const double pageWidth = page.section ? page.section->format.widthPt : PageFormat::a4().widthPt;
    if (!writer.setPageLayout(layoutOf(pageWidth, page.heightPt))) {
      throw PdfRenderError("The page size could not be set.");
    }
    if (index == 0) {
      if (!painter.begin(&writer)) throw PdfRenderError("The PDF writer could not start.");
    } else if (!writer.newPage()) {
      throw PdfRenderError("The PDF writer could not add a page.");
    }
    if (!page.section) continue;
    const PdfSection& section = *page.section;
    const PageMargins& m = section.format.margins;
    const double width = section.format.contentWidth();
    const PdfPageNumbers numbers{index + 1, total};
    if (section.heading && page.heading) {
      blocks.paint(painter, *section.heading, m.left, m.top, width,
                   blocks.height(*section.heading, width), numbers);
    }
    for (const Placement& item : page.items) {
      const double y = page.bodyTopPt + item.yPt;
      if (const auto* table = std::get_if<PdfTable>(&item.block->node()); table && item.partial) {
        blocks.paintTableRows(painter, *table, item.from, item.to, m.left, y, width, numbers);
      } else if (const auto* grid = std::get_if<PdfGrid>(&item.block->node());
                 grid && item.partial) {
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
  if (!painter.end()) throw PdfRenderError("The PDF could not be finished.");
  buffer.close();
  return bytes;
}

}  // namespace morvane
