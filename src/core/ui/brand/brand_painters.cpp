// Everything is drawn in a design space of 1024 x 1024 units. The initial's body is
// the square (189, 289)-(751, 851); its accent is a small gold spark whose tips reach
// x = 808 and y = 286. The ramp runs top to bottom over the body, so the strokes turn
// from white into gold on the badge.
#include "core/ui/brand/brand_painters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace morvane {

namespace brand {

QGradientStops onDarkRamp() {
  return {{0.0, QColor(0xFF, 0xFF, 0xFF)}, {0.14, QColor(0xFF, 0xFA, 0xE4)},
          {0.3, QColor(0xFF, 0xF4, 0xC8)}, {0.5, QColor(0xFF, 0xEA, 0xA0)},
          {0.7, QColor(0xFE, 0xDD, 0x76)}, {0.88, QColor(0xFA, 0xCF, 0x56)},
          {1.0, QColor(0xF7, 0xC6, 0x4F)}};
}

QGradientStops onLightRamp() { return {{0.0, kWordNavy}, {1.0, kBadgeTopLeft}}; }

}  // namespace brand

namespace {

constexpr qreal kDesign = 1024;
constexpr qreal kBodyLeft = 189;
constexpr qreal kBodyTop = 289;
constexpr qreal kBodySide = 562;

QPainterPath initialBody() {
  QPainterPath m;
  m.moveTo(189, 851);
  m.lineTo(189, 289);
  m.lineTo(297, 289);
  m.lineTo(470, 571);
  m.lineTo(643, 289);
  m.lineTo(751, 289);
  m.lineTo(751, 851);
  m.lineTo(649, 851);
  m.lineTo(649, 483);
  m.lineTo(470, 770);
  m.lineTo(291, 483);
  m.lineTo(291, 851);
  m.closeSubpath();
  return m;
}

QPainterPath accent() {
  QPainterPath spark;
  spark.moveTo(770, 286);
  spark.quadTo(776, 316, 808, 322);
  spark.quadTo(776, 328, 770, 358);
  spark.quadTo(764, 328, 732, 322);
  spark.quadTo(764, 316, 770, 286);
  spark.closeSubpath();
  return spark;
}

// Draws the initial in design units; the caller has set the transform.
void paintInitial(QPainter& painter, const QGradientStops& ramp) {
  QLinearGradient body(0, kBodyTop, 0, kBodyTop + kBodySide);
  body.setStops(ramp);
  painter.fillPath(initialBody(), body);
  QLinearGradient gold(732, 358, 808, 286);
  gold.setColorAt(0, brand::kAccentStart);
  gold.setColorAt(1, brand::kAccentEnd);
  painter.fillPath(accent(), gold);
}

}  // namespace

void BrandMarkPainter::paint(QPainter& painter, const QRectF& bounds) const {
  const qreal side = std::min(bounds.width(), bounds.height());
  if (side <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(bounds.topLeft());
  painter.scale(side / kDesign, side / kDesign);

  QLinearGradient fill(0, 0, kDesign, kDesign);
  fill.setColorAt(0, brand::kBadgeTopLeft);
  fill.setColorAt(1, brand::kBadgeBottomRight);
  QPainterPath square;
  square.addRoundedRect(QRectF(0, 0, kDesign, kDesign), 230, 230);
  painter.fillPath(square, fill);

  if (ring_) {
    QPen pen(QColor(255, 255, 255, qRound(255 * 0.55)));
    pen.setWidthF(24);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(12, 12, kDesign - 24, kDesign - 24), 218, 218);
  }
  paintInitial(painter, brand::onDarkRamp());
  painter.restore();
}

void BrandLetterPainter::paint(QPainter& painter, const QRectF& bounds) const {
  if (bounds.height() <= 0) return;
  const qreal scale = bounds.height() / kBodySide;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(bounds.topLeft());
  painter.scale(scale, scale);
  painter.translate(-kBodyLeft, -kBodyTop);
  paintInitial(painter, onLight_ ? brand::onLightRamp() : brand::onDarkRamp());
  painter.restore();
}

}  // namespace morvane
