// Text layout in device pixels, converted to points at the edges. Line breaks in the text
// become line separators, which Qt's layout breaks at.
#include "features/sharing/pdf/pdf_text.h"

#include <QFontMetricsF>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <map>
#include <tuple>

namespace morvane {

namespace {

constexpr double kSmallestShrunkPt = 4.0;

double naturalWidthPx(const QString& text, const QFont& font, QPaintDevice* device) {
  QTextLayout layout(text, font, device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e7);
  const double width = line.isValid() ? line.naturalTextWidth() : 0;
  layout.endLayout();
  return width;
}

// Qt rescales absolute letter spacing between the screen's and the device's resolution by
// its own rule; one measurement tells how much one unit of spacing widens a letter here.
double spacingUnitPx(const QFont& font, QPaintDevice* device) {
  constexpr double kProbe = 100;
  QFont spaced = font;
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, kProbe);
  const QString probe = QStringLiteral("HH");
  const double widened =
      naturalWidthPx(probe, spaced, device) - naturalWidthPx(probe, font, device);
  return widened > 0 ? widened / (probe.size() * kProbe) : 1.0;
}

// The document font of a face, size and weight for a device's resolution, made once a
// thread: a layout takes its font for its device, and a font not made for that resolution
// is copied and looks its engines up in the font database again, the most of what a short
// text's layout costs. Copies of one font share the engines found for it.
QFont documentFont(FontFace face, double sizePt, bool bold, QPaintDevice* device) {
  using Key = std::tuple<int, double, bool, int>;
  thread_local std::map<Key, QFont> made;
  const Key key{static_cast<int>(face), sizePt, bold, device ? device->logicalDpiY() : 0};
  if (const auto known = made.find(key); known != made.end()) return known->second;
  // Texts shrunk to fit come in many sizes; the few of a document stay.
  if (made.size() >= 64) made.clear();
  const QFont font = DocumentFonts::font(face, sizePt, bold);
  return made.emplace(key, device ? QFont(font, device) : font).first->second;
}

QFont fontFor(const PdfTextStyle& style, double sizePt, double scale, QPaintDevice* device) {
  QFont font = documentFont(style.face, sizePt, style.bold, device);
  if (style.letterSpacingPt != 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          style.letterSpacingPt * scale / spacingUnitPx(font, device));
  }
  return font;
}

Qt::Alignment qtAlign(PdfAlign align) {
  switch (align) {
    case PdfAlign::center:
      return Qt::AlignHCenter;
    case PdfAlign::right:
      return Qt::AlignRight;
    case PdfAlign::left:
      break;
  }
  return Qt::AlignLeft;
}

QString withSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

bool oneLine(const PdfTextStyle& style) { return !style.wrap || style.shrinkToFit; }

}  // namespace

PdfTextLayout::PdfTextLayout(const QString& text, const PdfTextStyle& style, double widthPt,
                             QPaintDevice* device, double scale)
    : style_(style),
      widthPx_(std::max(0.0, widthPt) * scale),
      device_(device),
      scale_(scale),
      sizePt_(style.sizePt) {
  QString prepared = withSeparators(text);
  if (oneLine(style)) prepared.replace(QChar::LineSeparator, QLatin1Char(' '));
  build(prepared, sizePt_);
  if (style.shrinkToFit && naturalPx_ > widthPx_ && widthPx_ > 0) {
    // Shaping does not scale exactly with the size, so close in over a few rounds.
    for (int round = 0; round < 4 && naturalPx_ > widthPx_; ++round) {
      sizePt_ = std::max(kSmallestShrunkPt, sizePt_ * widthPx_ / naturalPx_ * 0.995);
      build(prepared, sizePt_);
      if (sizePt_ == kSmallestShrunkPt) break;
    }
  }
  if (style.maxLines > 0 && layout_->lineCount() > style.maxLines) {
    const QTextLine last = layout_->lineAt(style.maxLines - 1);
    QString rest = prepared.mid(last.textStart());
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    const QFontMetricsF metrics(fontFor(style_, sizePt_, scale_, device_), device_);
    const QString elided = metrics.elidedText(rest, Qt::ElideRight, widthPx_);
    QString cut = prepared.left(last.textStart());
    // The kept lines must break where they broke before.
    if (!cut.isEmpty() && !cut.endsWith(QChar::LineSeparator)) cut += QChar::LineSeparator;
    build(cut + elided, sizePt_);
  }
}

void PdfTextLayout::build(const QString& text, double sizePt) {
  layout_ = std::make_unique<QTextLayout>(text, fontFor(style_, sizePt, scale_, device_), device_);
  QTextOption option(qtAlign(style_.align));
  option.setWrapMode(oneLine(style_) ? QTextOption::NoWrap
                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  layout_->setTextOption(option);
  // The glyphs shaped to lay the text out are kept for drawing it: else the layout lets them
  // go when it ends and shapes every line again to draw it.
  layout_->setCacheEnabled(true);
  layout_->beginLayout();
  double y = 0;
  naturalPx_ = 0;
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(widthPx_);
    line.setPosition(QPointF(0, y));
    y += line.height();
    naturalPx_ = std::max(naturalPx_, line.naturalTextWidth());
  }
  layout_->endLayout();
  heightPx_ = text.isEmpty() ? QFontMetricsF(layout_->font(), device_).height() : y;
}

void PdfTextLayout::draw(QPainter& painter, double xPt, double yPt) const {
  if (!layout_ || layout_->text().isEmpty()) return;
  painter.save();
  painter.setPen(style_.color);
  if (oneLine(style_)) {
    // A line that does not fit is cut at the edge of its box.
    painter.setClipRect(QRectF(xPt * scale_, yPt * scale_, widthPx_, heightPx_), Qt::IntersectClip);
  }
  layout_->draw(&painter, QPointF(xPt * scale_, yPt * scale_));
  painter.restore();
}

double PdfTextLayout::singleLineWidthPt(const QString& text, const PdfTextStyle& style,
                                        QPaintDevice* device, double scale) {
  PdfTextStyle single = style;
  single.wrap = false;
  single.shrinkToFit = false;
  single.maxLines = 0;
  single.align = PdfAlign::left;
  // Each line of a text with line breaks counts alone.
  double widest = 0;
  for (const QString& part : withSeparators(text).split(QChar::LineSeparator)) {
    const PdfTextLayout piece(part, single, 100000, device, scale);
    widest = std::max(widest, piece.naturalWidthPt());
  }
  return widest;
}

}  // namespace morvane
