/*
 * Scales whichever size the font carries, points or whole pixels, on its own copy.
 */
#include "core/ui/format/scaled_font.h"

#include <algorithm>
#include <cmath>

namespace morvane {

QFont scaledFont(QFont font, double factor) {
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  } else if (font.pixelSize() > 0) {
    // Rounds to the nearest pixel, but never to 0, which Qt does not accept.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
  }
  return font;
}

}  // namespace morvane
