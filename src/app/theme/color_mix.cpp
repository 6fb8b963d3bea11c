// Colour mixing on 8-bit channels.
#include "app/theme/color_mix.h"

#include <algorithm>
#include <cmath>

namespace morvane {
namespace {

// Blends two colours channel by channel and compares two by luminance. The result is not clamped,
// so t has to stay within 0 to 1; from 0 to 255 at 0.85 gives 216.75, rounded to 217.
int channel(int a, int b, double t) {
  const double fa = a / 255.0;
  const double fb = b / 255.0;
  return static_cast<int>(std::lround((fa + (fb - fa) * t) * 255.0));
}

// Undoes the sRGB curve, since the luminance weights apply to linear light.
double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& colour) {
  const QColor c = colour.toRgb();
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

QColor mix(const QColor& a, const QColor& b, double t) {
  const QColor x = a.toRgb();
  const QColor y = b.toRgb();
  return QColor(channel(x.red(), y.red(), t), channel(x.green(), y.green(), t),
                channel(x.blue(), y.blue(), t), channel(x.alpha(), y.alpha(), t));
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Adding 0.05 keeps the divisor above zero for black.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace morvane
