// Colour mixing on 8-bit channels.
#include "app/theme/color_mix.h"

#include <cmath>

namespace morvane {
namespace {

int channel(int a, int b, double t) {
  const double fa = a / 255.0;
  const double fb = b / 255.0;
  return static_cast<int>(std::lround((fa + (fb - fa) * t) * 255.0));
}

}  // namespace

QColor mix(const QColor& a, const QColor& b, double t) {
  const QColor x = a.toRgb();
  const QColor y = b.toRgb();
  return QColor(channel(x.red(), y.red(), t), channel(x.green(), y.green(), t),
                channel(x.blue(), y.blue(), t), channel(x.alpha(), y.alpha(), t));
}

}  // namespace morvane
