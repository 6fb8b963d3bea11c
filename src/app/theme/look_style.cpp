// Unchecked boxes and rings take the palette's Dark role (the look's onSurfaceVariant, its
// strongest outline); checked ones fill with Highlight (the primary colour) and carry their
// mark in HighlightedText. Disabled ones draw in the disabled text colour.
#include "app/theme/look_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace morvane {
namespace {

// Draws check-box and radio indicators by hand and passes other primitives to the base style.
// drawPrimitive picks the drawing function for the element; that function takes its three colours
// from inksOf and its area from squareIn, then paints with strokes scaled to the box. Nothing is
// kept between calls: the result follows from the option's state, palette and rectangle.
struct Inks {
  QColor outline;
  QColor fill;
  QColor mark;
};

Inks inksOf(const QStyleOption& option) {
  const QPalette& p = option.palette;
  if (!(option.state & QStyle::State_Enabled)) {
    const QColor faded = p.color(QPalette::Disabled, QPalette::Text);
    return {faded, faded, p.color(QPalette::Disabled, QPalette::Base)};
  }
  // The Active group is read whatever the window's own state, so an enabled indicator keeps its
  // colours when its window loses focus.
  return {p.color(QPalette::Active, QPalette::Dark), p.color(QPalette::Active, QPalette::Highlight),
          p.color(QPalette::Active, QPalette::HighlightedText)};
}

// The square the indicator is drawn in, inside the rectangle given.
QRectF squareIn(const QRect& rect) {
  // The shorter side wins and the rest is split evenly: a 20 by 16 rectangle gives a square of 16
  // that starts 2 in from the left.
  const qreal side = std::min(rect.width(), rect.height());
  return QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                side, side);
}

void drawCheckBox(const QStyleOption& option, QPainter& painter) {
  const Inks inks = inksOf(option);
  const QRectF box = squareIn(option.rect);
  const qreal line = std::max<qreal>(1.5, box.width() / 8.0);
  const bool on = option.state & QStyle::State_On;
  const bool partly = option.state & QStyle::State_NoChange;
  // A pen is centred on its path, so the outline is inset by half its width to stay within the
  // box: at 16 wide the line is 2 and the inset 1.
  const QRectF inner = box.adjusted(line / 2, line / 2, -line / 2, -line / 2);
  if (on || partly) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(inks.fill);
    painter.drawRoundedRect(box, line, line);
    QPen pen(inks.mark, line * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal w = box.width();
    // Tested before the tick, so a box flagged both on and partial shows the dash.
    if (partly) {
      painter.drawLine(QPointF(box.left() + w * 0.25, box.center().y()),
                       QPointF(box.right() - w * 0.25, box.center().y()));
    } else {
      QPainterPath tick;
      tick.moveTo(box.left() + w * 0.22, box.top() + w * 0.52);
      tick.lineTo(box.left() + w * 0.42, box.top() + w * 0.72);
      tick.lineTo(box.left() + w * 0.78, box.top() + w * 0.30);
      painter.drawPath(tick);
    }
    return;
  }
  painter.setPen(QPen(inks.outline, line));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(inner, line, line);
}

void drawRadio(const QStyleOption& option, QPainter& painter) {
  const Inks inks = inksOf(option);
  const QRectF box = squareIn(option.rect);
  const qreal line = std::max<qreal>(1.5, box.width() / 8.0);
  const bool on = option.state & QStyle::State_On;
  const QRectF ring = box.adjusted(line / 2, line / 2, -line / 2, -line / 2);
  painter.setPen(QPen(on ? inks.fill : inks.outline, line));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(ring);
  if (!on) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(inks.fill);
  // This is a radius: at 16 wide it is 4, inside a ring whose inner radius is 6, which leaves a
  // gap of 2.
  const qreal dot = box.width() * 0.25;
  painter.drawEllipse(box.center(), dot, dot);
}

}  // namespace

LookStyle::LookStyle() { setObjectName(QStringLiteral("look-style")); }

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  if (option && painter &&
      (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)) {
    // The drawing functions change pen and brush without resetting them; save and restore keep
    // those and the antialiasing out of the caller's later painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (element == PE_IndicatorCheckBox) {
      drawCheckBox(*option, *painter);
    } else {
      drawRadio(*option, *painter);
    }
    painter->restore();
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void installLookStyle() {
  if (dynamic_cast<const LookStyle*>(QApplication::style())) return;
  QApplication::setStyle(new LookStyle());
}

}  // namespace morvane
