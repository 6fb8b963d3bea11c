// A register's PDF download drawn the plain way: the plain register's rows
// (plain_register.h) painted straight onto QPdfWriter with the download's fonts and page
// layout, A4 landscape, each sheet from a new page with its title lines over a ruled
// table whose heading repeats on every page. Each sheet's statement is stepped twice: once
// for the widest word of every column (no word breaks, as in the download) and its
// totals, once to draw, breaking the page when the next row does not fit. Texts are
// measured by the font's metrics, a word once, and drawn a line at a time.
#pragma once

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/fonts/document_fonts.h"
#include "features/sharing/pdf/page_format.h"
#include "features/sharing/pdf/pdf_block_painter.h"
#include "plain_register.h"

namespace morvane::bench {

// A font on the writer with the widths of the words it has measured, in points.
class PlainPdfFont {
 public:
  // The probe line and the metrics both measure in the device's pixels, so every size kept in
  // points is divided by kScale; the ascent alone stays in pixels.
  PlainPdfFont(const PdfTextStyle& style, double sizePt, QPaintDevice* device)
      : font_(DocumentFonts::font(style.face, sizePt, style.bold)),
        metrics_(font_, device),
        color_(style.color) {
    // One line as the download's text layout measures it.
    QTextLayout probe(QStringLiteral("Hg"), font_, device);
    QTextOption option;
    option.setUseDesignMetrics(true);
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    // A width far beyond the two letters keeps them on one line, so height and ascent are those of
    // a single line.
    line.setLineWidth(1e7);
    probe.endLayout();
    lineHeightPt_ = line.height() / kScale;
    emptyHeightPt_ = metrics_.height() / kScale;
    ascentPx_ = line.ascent();
    spacePt_ = width(QStringLiteral(" "));
  }

  // Holds only while the writer runs at 720 dots an inch: 720 / 72 points an inch = 10.
  static constexpr double kScale = 10;  // device pixels per point at 720 dots an inch

  const QFont& font() const { return font_; }
  const QColor& color() const { return color_; }
  double lineHeightPt() const { return lineHeightPt_; }
  double emptyHeightPt() const { return emptyHeightPt_; }
  double ascentPx() const { return ascentPx_; }
  double spacePt() const { return spacePt_; }

  double width(const QString& word) {
    const auto known = widths_.find(word);
    if (known != widths_.end()) return known->second;
    // Emptying the whole cache at 100,000 words bounds its memory; a word met again is just
    // measured again.
    if (widths_.size() >= 100'000) widths_.clear();
    const double w = metrics_.horizontalAdvance(word) / kScale;
    widths_.emplace(word, w);
    return w;
  }

 private:
  QFont font_;
  QFontMetricsF metrics_;
  QColor color_;
  double lineHeightPt_ = 0;
  double emptyHeightPt_ = 0;
  double ascentPx_ = 0;
  double spacePt_ = 0;
  std::unordered_map<QString, double> widths_;
};

// Works in points from the top left of the page's content and turns them into device pixels only
// when painting. write() sets up the writer and fonts, then runs sheet() for each table; texts(),
// wrap(), rowHeight() and drawRow() pass one row along through shared buffers, so they must run in
// that order with the same font. An object writes one document: started_ and y_ are not reset, and
// the font and writer pointers refer to locals of write().
class PlainRegisterPdf {
 public:
  explicit PlainRegisterPdf(const QString& title) : title_(title) {}

  QByteArray write(PlainRegister& reg) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Set before the fonts are made, because they take their metrics from the writer's resolution.
    writer.setResolution(720);
    writer.setTitle(title_);
    writer.setCreator(QStringLiteral("Morvane"));
    const PageFormat format = PageFormat::a4(PageMargins::all(24)).landscape();
    format_ = format;
    // The size passed is already landscape, so the orientation stays Portrait; Landscape would
    // swap the sides again. The layout's margins are zero because the drawing code adds the
    // format's margins itself.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(format.widthPt, *format.heightPt),
                                               QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    const DocumentTheme& theme = DocumentPdfs::theme();
    PlainPdfFont title(theme.bold, 12, &writer);
    PlainPdfFont quiet(theme.normal.withColor(QColor(0x61, 0x61, 0x61)), 8, &writer);
    PlainPdfFont normal(theme.normal, 7, &writer);
    PlainPdfFont bold(theme.bold, 7, &writer);
    fonts_ = {&title, &quiet, &normal, &bold};
    writer_ = &writer;
    if (!painter_.begin(&writer)) throw std::runtime_error("the PDF writer did not start");

    sheet(
        reg.billHeadings(), reg.billNumbers(), reg, [&reg](auto&& use) { reg.eachBill(use); },
        true);
    sheet(
        reg.lineHeadings(), PlainRegister::lineNumbers(), reg,
        [&reg](auto&& use) { reg.eachLine(use); }, false);
    // Ending the painter finishes the PDF, which still writes to the buffer, so this comes before
    // the close.
    painter_.end();
    buffer.close();
    return bytes;
  }

 private:
  struct Fonts {
    PlainPdfFont* title;
    PlainPdfFont* quiet;
    PlainPdfFont* normal;
    PlainPdfFont* bold;
  };

  // Runs of spaces count as one and those at the ends vanish; an empty text gives no words.
  static void words(const QString& text, std::vector<QString>& out) {
    out.clear();
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      out.push_back(word);
  }

  // The cell texts of a row, as QStrings.
  void texts(const PlainRow& row) {
    cells_.resize(row.size());
    for (std::size_t c = 0; c < row.size(); ++c) {
      plainText(row[c], false, scratch_);
      cells_[c] = QString::fromStdString(scratch_);
    }
  }

  // One bold cell makes the whole row bold, for wrapping, height and drawing alike.
  static bool isBold(const PlainRow& row) {
    return std::any_of(row.begin(), row.end(), [](const PlainCell& c) { return c.bold; });
  }

  // Takes the widest word of each cell into `widest`.
  void measure(PlainPdfFont& font, std::vector<double>& widest) {
    // `widest` needs an entry for each cell of the row.
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      words(cells_[c], words_);
      double w = 0;
      for (const QString& word : words_) w = std::max(w, font.width(word));
      // The half point is slack, so rounding cannot push the widest word out of its column. A
      // column without words stays at 0.
      if (w > 0) widest[c] = std::max(widest[c], w + 0.5);
    }
  }

  // The lines of each cell in its column's text width: words a line while they fit.
  void wrap(PlainPdfFont& font) {
    lines_.resize(cells_.size());
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      std::vector<QString>& lines = lines_[c];
      lines.clear();
      words(cells_[c], words_);
      // Takes off the 3 points of padding that drawRow leaves on each side.
      const double room = std::max(0.0, widths_[c] - 6);
      double used = 0;
      for (const QString& word : words_) {
        const double w = font.width(word);
        // With room 50 and a space of 2, words of 20, 25 and 10 give two lines: 20 + 2 + 25 = 47
        // fits, 47 + 2 + 10 = 59 does not. A word wider than the room still gets a line of its
        // own, unbroken.
        if (!lines.empty() && used + font.spacePt() + w <= room) {
          lines.back() += QLatin1Char(' ') + word;
          used += font.spacePt() + w;
        } else {
          lines.push_back(word);
          used = w;
        }
      }
    }
  }

  double rowHeight(const PlainPdfFont& font) const {
    double tallest = 0;
    for (const auto& lines : lines_)
      tallest = std::max(tallest,
                         lines.empty() ? font.emptyHeightPt() : lines.size() * font.lineHeightPt());
    // Two points above the text and two below: two lines of 9 points make a row of 22.
    return tallest + 4;
  }

  double px(double points) const { return points * PlainPdfFont::kScale; }

  void drawRow(PlainPdfFont& font, double yPt, double heightPt, bool fill) {
    const double left = format_.margins.left;
    const double top = format_.margins.top + yPt;
    const double total = std::accumulate(widths_.begin(), widths_.end(), 0.0);
    // Filled first, so that the texts and the grid lie on top.
    if (fill) painter_.fillRect(QRectF(px(left), px(top), px(total), px(heightPt)), fill_);
    painter_.setFont(font.font());
    double x = left;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
      // Set again for each column, as the grid pen below replaces it.
      painter_.setPen(font.color());
      // drawText takes the baseline, so the ascent is added, already in pixels.
      double y = px(top + 2) + font.ascentPx();
      for (const QString& line : lines_[c]) {
        // Numeric columns align right: at x 100, width 60 and a text of 20, the text starts at
        // 137; in other columns it would start at 103.
        const double at = numeric_[c] ? x + widths_[c] - 3 - lineWidth(font, line) : x + 3;
        painter_.drawText(QPointF(px(at), y), line);
        y += px(font.lineHeightPt());
      }
      painter_.setPen(QPen(grid_, px(0.5)));
      painter_.setBrush(Qt::NoBrush);
      painter_.drawRect(QRectF(px(x), px(top), px(widths_[c]), px(heightPt)));
      x += widths_[c];
    }
  }

  // Adds up words and spaces as wrap() does, so a line measures here just what it was allowed
  // there.
  double lineWidth(PlainPdfFont& font, const QString& line) {
    words(line, lineWords_);
    double w = 0;
    for (std::size_t i = 0; i < lineWords_.size(); ++i)
      w += font.width(lineWords_[i]) + (i > 0 ? font.spacePt() : 0);
    return w;
  }

  void newPage() {
    if (!writer_->newPage()) throw std::runtime_error("the PDF writer did not add a page");
    y_ = 0;
  }

  // The tolerance lets a row that exactly fills the page stay on it despite rounding in the sums.
  bool fits(double height) const { return y_ + height <= area() + 1e-6; }
  double area() const { return *format_.heightPt - format_.margins.top - format_.margins.bottom; }

  template <class Each>
  void sheet(const std::vector<std::string>& headings, const std::vector<bool>& numeric,
             PlainRegister& reg, Each each, bool totals) {
    // The painter starts on a first page of its own, so only later sheets ask for one.
    if (started_) newPage();
    started_ = true;
    numeric_ = numeric;
    const std::size_t n = headings.size();
    const double contentWidth = format_.contentWidth();

    // The widest word of every column, heading and totals in bold.
    std::vector<double> widest(n, 0);
    PlainRow heading(n);
    for (std::size_t c = 0; c < n; ++c) heading[c].setText(headings[c].c_str(), true);
    texts(heading);
    measure(*fonts_.bold, widest);
    // First pass, for measuring only. The drawing pass must meet the same rows, or a word could be
    // wider than its column.
    each([&](const PlainRow& row) {
      texts(row);
      measure(*fonts_.normal, widest);
    });
    if (totals) {
      texts(reg.totals());
      measure(*fonts_.bold, widest);
    }
    std::vector<double> minimum(n);
    for (std::size_t c = 0; c < n; ++c) minimum[c] = widest[c] + 6;
    // Checked before anything of this sheet is painted, since the columns cannot share out more
    // than the content width.
    if (std::accumulate(minimum.begin(), minimum.end(), 0.0) > contentWidth)
      throw std::runtime_error("the plain writer lays out only tables whose words fit");
    widths_ = widenToMinimum(std::vector<double>(n, contentWidth / static_cast<double>(n)), minimum,
                             std::vector<bool>(n, false));

    // The title lines, a gap, then the table.
    const std::vector<std::string> title = reg.titleLines();
    for (std::size_t r = 0; r < title.size(); ++r) {
      PlainPdfFont& font = r == 0 ? *fonts_.title : *fonts_.quiet;
      painter_.setFont(font.font());
      painter_.setPen(font.color());
      painter_.drawText(
          QPointF(px(format_.margins.left), px(format_.margins.top + y_) + font.ascentPx()),
          QString::fromStdString(title[r]));
      y_ += font.lineHeightPt();
    }
    // Capped so that the gap never moves the position below the content area.
    y_ = std::min(area(), y_ + 10);

    texts(heading);
    wrap(*fonts_.bold);
    const double head = rowHeight(*fonts_.bold);
    // Kept apart because each row overwrites lines_, while the heading is needed again on later
    // pages.
    headLines_ = lines_;
    bool first = true;
    const auto row = [&](const PlainRow& cells) {
      PlainPdfFont& font = isBold(cells) ? *fonts_.bold : *fonts_.normal;
      texts(cells);
      wrap(font);
      const double h = rowHeight(font);
      // The first row must fit together with the heading, so a heading is never left alone at the
      // foot of a page. With 547 points of height, a heading of 13 and a row of 13, a start at 525
      // would reach 551 and moves to a new page. Later rows need only their own height.
      if (first ? !fits(head + h) && y_ > 0 : !fits(h)) newPage();
      // After the first row, y_ is 0 only when a page was just begun, which is when the heading
      // repeats.
      if (first || y_ == 0) {
        // drawRow reads lines_, so the heading's lines are swapped in and then back, without
        // copying; the row's own lines are needed right after.
        std::swap(lines_, headLines_);
        drawRow(*fonts_.bold, y_, head, true);
        std::swap(lines_, headLines_);
        y_ += head;
      }
      first = false;
      drawRow(font, y_, h, false);
      y_ += h;
    };
    each(row);
    // Goes through the same lambda, so the totals can also move to a new page under a repeated
    // heading.
    if (totals) row(reg.totals());

    const PdfLineStyle rule{0.5, QColor(0xBD, 0xBD, 0xBD), false};
    if (!fits(rule.widthPt) && y_ > 0) newPage();
    QPen pen(rule.color, px(rule.widthPt));
    // Flat ends stop the rule exactly at the content's edges.
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    // A pen paints to both sides of its path, so the path runs half a width lower: from 100, a
    // rule of 0.5 is centred on 100.25 and covers 100 to 100.5.
    const double y = px(format_.margins.top + y_ + rule.widthPt / 2);
    painter_.drawLine(QPointF(px(format_.margins.left), y),
                      QPointF(px(format_.margins.left + contentWidth), y));
    y_ += rule.widthPt;
  }

  QString title_;
  PageFormat format_;
  Fonts fonts_{};
  QPdfWriter* writer_ = nullptr;
  QPainter painter_;
  bool started_ = false;
  // Points used below the top margin of the current page; newPage() sets it back to 0.
  double y_ = 0;
  std::vector<double> widths_;
  std::vector<bool> numeric_;
  // From here to scratch_, buffers reused from row to row to save allocations; their contents last
  // only until the next row is prepared, except headLines_, which lasts for the sheet.
  std::vector<QString> cells_;
  std::vector<std::vector<QString>> lines_;
  std::vector<std::vector<QString>> headLines_;
  std::vector<QString> words_;
  std::vector<QString> lineWords_;
  std::string scratch_;
  const QColor fill_{0xEE, 0xEE, 0xEE};
  const QColor grid_{0xE0, 0xE0, 0xE0};
};

}  // namespace morvane::bench
