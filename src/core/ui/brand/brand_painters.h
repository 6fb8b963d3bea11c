// The product's mark drawn from vector shapes at any size: the badge (a rounded
// square with the initial "M" and its gold accent) and the initial alone for the word
// mark. Used by BrandMark and BrandLogo; no picture file is involved.
#pragma once

#include <QColor>
#include <QGradientStops>
#include <QRectF>

class QPainter;

namespace morvane {

// The colours of the mark.
namespace brand {
inline const QColor kBadgeTopLeft{0x2E, 0x3F, 0xA3};
inline const QColor kBadgeBottomRight{0x13, 0x1A, 0x52};
inline const QColor kWordNavy{0x1F, 0x2B, 0x7A};
inline const QColor kWordGold{0xF2, 0xB0, 0x1E};
inline const QColor kAccentStart{0xF7, 0xC6, 0x4F};
inline const QColor kAccentEnd{0xE3, 0x9A, 0x0B};
// The initial's colour ramps along its height, top (0) to bottom (1).
QGradientStops onDarkRamp();
QGradientStops onLightRamp();
}  // namespace brand

// Paints the badge into the square of the shorter side of bounds, at its top left.
// With ring, a white ring at 55 % opacity for a badge on a dark background.
class BrandMarkPainter {
 public:
  explicit BrandMarkPainter(bool ring) : ring_(ring) {}
  void paint(QPainter& painter, const QRectF& bounds) const;
  bool ring() const { return ring_; }
  // A painter needs painting again only when its flag changes.
  bool shouldRepaint(const BrandMarkPainter& old) const { return old.ring_ != ring_; }

 private:
  bool ring_;
};

// Paints the initial alone so that its body fills a square of bounds' height at the
// top left; the accent may reach a little beyond at the top right.
class BrandLetterPainter {
 public:
  explicit BrandLetterPainter(bool onLight) : onLight_(onLight) {}
  void paint(QPainter& painter, const QRectF& bounds) const;
  bool onLight() const { return onLight_; }
  bool shouldRepaint(const BrandLetterPainter& old) const { return old.onLight_ != onLight_; }

 private:
  bool onLight_;
};

}  // namespace morvane
