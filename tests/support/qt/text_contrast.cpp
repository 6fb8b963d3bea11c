/*
 * Crops a widget out of a window's screenshot and measures such a crop pixel by pixel, either
 * counting its colours to find the contrast or comparing pixels with a wanted colour.
 */
#include "support/qt/text_contrast.h"

#include "app/theme/color_mix.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace morvane {

double contrast(const QColor& a, const QColor& b) { return contrastRatio(a, b); }

QImage areaOf(const QImage& shot, const QWidget& window, const QWidget& widget) {
  const double ratio = shot.devicePixelRatio();
  const QPoint at = widget.mapTo(&window, QPoint(0, 0));
  // Widget geometry is in logical pixels and the copy in device pixels: at ratio 2, a widget at
  // (10, 5) of 40 by 20 is cut from (20, 10) as 80 by 40.
  return shot.copy(QRect(at * ratio, widget.size() * ratio));
}

double textContrast(const QImage& area) {
  std::unordered_map<QRgb, int> counts;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) ++counts[area.pixel(x, y)];
  if (counts.empty()) return 0;
  const QColor background(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            // On a tie the lower colour value wins, so the result does not hang on
                            // the map's order.
                            return a.second < b.second ||
                                   (a.second == b.second && a.first > b.first);
                          })->first);
  double best = 1;
  for (const auto& [rgb, n] : counts) best = std::max(best, contrast(QColor(rgb), background));
  return best;
}

namespace {

// The channel differences are summed: 8 off in each of red, green and blue makes 24 and is near,
// while 25 off in red alone is not.
bool near(const QColor& c, const QColor& want) {
  return std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
             std::abs(c.blue() - want.blue()) <=
         24;
}

}  // namespace

bool holdsColour(const QImage& area, const QColor& want) {
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      if (near(QColor(area.pixel(x, y)), want)) return true;
    }
  }
  return false;
}

double shareOfColour(const QImage& area, const QColor& want) {
  if (area.isNull()) return 0;
  int count = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const QColor c = area.pixelColor(x, y);
      if (c.alpha() > 200 && near(c, want)) ++count;
    }
  return double(count) / (area.width() * area.height());
}

}  // namespace morvane
