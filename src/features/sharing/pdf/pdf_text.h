// Lays out one text block with Qt's text layout (which shapes Devanagari, Gujarati and
// Bengali through HarfBuzz) for a given width in points: wrapping, maximum lines with an
// ellipsis, one-line shrink-to-fit, alignment and letter spacing. Used by the block painter
// both to measure and to draw, so what is measured is what is drawn.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <memory>

#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

class PdfTextLayout {
 public:
  // scale is device pixels per point of the device the text is laid out for.
  PdfTextLayout(const QString& text, const PdfTextStyle& style, double widthPt,
                QPaintDevice* device, double scale);

  double heightPt() const { return heightPx_ / scale_; }
  // The width of the widest line, in points.
  double naturalWidthPt() const { return naturalPx_ / scale_; }
  int lineCount() const { return layout_ ? layout_->lineCount() : 0; }
  // The size the text was drawn at after shrinking to fit.
  double sizePt() const { return sizePt_; }

  // Draws with the top left corner at (x, y) points.
  void draw(QPainter& painter, double xPt, double yPt) const;

  // The widest line of the text without wrapping, in points.
  static double singleLineWidthPt(const QString& text, const PdfTextStyle& style,
                                  QPaintDevice* device, double scale);

 private:
  void build(const QString& text, double sizePt);

  PdfTextStyle style_;
  double widthPx_;
  QPaintDevice* device_;
  double scale_;
  double sizePt_;
  std::unique_ptr<QTextLayout> layout_;
  double heightPx_ = 0;
  double naturalPx_ = 0;
};

}  // namespace morvane
