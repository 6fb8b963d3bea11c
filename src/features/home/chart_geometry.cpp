// The shapes are made in the canvas's own points, y growing downwards; a bar's height is
// its share of the axis's top value times its eased growth.
#include "features/home/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace morvane {

namespace {

std::int64_t largestOf(const std::vector<std::int64_t>& values) {
  // Starting from 0 makes an empty or all-negative list give 0.
  std::int64_t largest = 0;
  for (const auto v : values) largest = std::max(largest, v);
  return largest;
}

double heightOf(std::int64_t value, const AxisGeometry& axis, double grown) {
  // A value of 50 under a top of 200, in a plot 100 high and half grown, is 12.5 high.
  return double(value) * axis.plot.height() / double(axis.scale.top) * grown;
}

QPointF onCircle(QPointF centre, double radius, double degreesFromTwelve) {
  // Sine goes with x and minus cosine with y because y grows downwards: 0 degrees lands straight
  // above the centre, 90 degrees to its right.
  const double a = degreesFromTwelve * std::numbers::pi / 180.0;
  return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

}  // namespace

AxisGeometry axisGeometry(QSizeF size, int bucketCount, std::int64_t largest) {
  AxisGeometry g;
  const double bottom = size.height() - AxisGeometry::kBelowPlot;
  // A canvas of 300 by 200 has its plot bottom at 178, leaving a plot 256 wide and 172 high.
  g.plot = QRectF(AxisGeometry::kPlotLeft, AxisGeometry::kPlotTop,
                  size.width() - AxisGeometry::kPlotLeft, bottom - AxisGeometry::kPlotTop);
  g.scale = niceScale(largest);
  // Counts on a step above 0 to end. Value 0 lies on the plot's bottom and the top value on its
  // upper edge.
  for (std::int64_t v = 0; v <= g.scale.top; v += g.scale.step) {
    const double y = bottom - double(v) * (bottom - AxisGeometry::kPlotTop) / double(g.scale.top);
    g.ticks.push_back({v, y, shortRupees(v)});
  }
  g.labelTop = bottom + AxisGeometry::kLabelGap;
  // Without buckets the ticks are still returned, and the division below is never reached.
  if (bucketCount < 1) return g;
  const double slot = g.plot.width() / bucketCount;
  // Rounds up, so the labels never pass ten: 10 buckets label each one, 11 label every second, 31
  // every fourth, which makes 8. A label may then spread over the slots it stands for.
  const int every = (bucketCount + 9) / 10;
  for (int i = 0; i < bucketCount; i += every)
    g.labels.push_back({i, g.plot.left() + i * slot + slot / 2, every * slot});
  return g;
}

BarsGeometry groupedBarsGeometry(QSizeF size, int bucketCount, const std::vector<BarSeries>& series,
                                 double t) {
  std::int64_t largest = 0;
  // One scale for all the series keeps their bars comparable.
  for (const auto& s : series) largest = std::max(largest, largestOf(s.values));
  BarsGeometry g{axisGeometry(size, bucketCount, largest), {}};
  if (bucketCount < 1 || series.empty()) return g;
  const double slot = g.axis.plot.width() / bucketCount;
  const double k = double(series.size());
  // Two series in a slot of 40 get bars 14 wide; in a slot of 100 they would get 35 and stop at
  // 18.
  const double width = std::min(0.7 * slot / k, 18.0);
  for (int i = 0; i < bucketCount; ++i) {
    const double grown = staggered(t, i, bucketCount);
    const double groupLeft = g.axis.plot.left() + i * slot + (slot - k * width) / 2;
    for (std::size_t j = 0; j < series.size(); ++j) {
      const auto& values = series[j].values;
      // A series shorter than the bucket count reads as 0 from there on, which draws no bar. The
      // skipped bar's place stays empty, as the position comes from j.
      const std::int64_t value = std::size_t(i) < values.size() ? values[std::size_t(i)] : 0;
      if (value <= 0) continue;
      const double h = heightOf(value, g.axis, grown);
      g.bars.push_back(
          {QRectF(groupLeft + double(j) * width, g.axis.plot.bottom() - h, width - 1, h),
           series[j].color, value});
    }
  }
  return g;
}

BarsGeometry columnsGeometry(QSizeF size, const std::vector<std::int64_t>& values, double t) {
  const int n = int(values.size());
  BarsGeometry g{axisGeometry(size, n, largestOf(values)), {}};
  if (n == 0) return g;
  const double slot = g.axis.plot.width() / n;
  const double width = std::min(0.55 * slot, 28.0);
  for (int i = 0; i < n; ++i) {
    const std::int64_t value = values[std::size_t(i)];
    if (value <= 0) continue;
    const double h = heightOf(value, g.axis, staggered(t, i, n));
    // The colour follows the value's index, so a skipped value doesn't shift the colours after it.
    g.bars.push_back({QRectF(g.axis.plot.left() + i * slot + (slot - width) / 2,
                             g.axis.plot.bottom() - h, width, h),
                      seriesColor(std::size_t(i)), value});
  }
  return g;
}

AreaGeometry areaGeometry(QSizeF size, const std::vector<std::int64_t>& values, double t) {
  const int n = int(values.size());
  AreaGeometry g{axisGeometry(size, n, largestOf(values)), {}, {}, {}};
  if (n == 0) return g;
  const QRectF& plot = g.axis.plot;
  const double slot = plot.width() / n;
  // Every point shares one growth, unlike the staggered bars, so the curve keeps its proportions
  // while it rises.
  const double grown = easeOutCubic(t);
  std::vector<QPointF> points;
  for (int i = 0; i < n; ++i) {
    points.emplace_back(plot.left() + i * slot + slot / 2,
                        plot.bottom() - heightOf(values[std::size_t(i)], g.axis, grown));
  }
  g.line.moveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Both control points sit halfway across, each at the height of its own end. The curve leaves
    // and arrives level and never swings above or below the two values.
    const double midX = (points[i - 1].x() + points[i].x()) / 2;
    g.line.cubicTo(QPointF(midX, points[i - 1].y()), QPointF(midX, points[i].y()), points[i]);
  }
  // Copied before closing, so the line itself gets no edges down to the baseline.
  g.area = g.line;
  g.area.lineTo(points.back().x(), plot.bottom());
  g.area.lineTo(points.front().x(), plot.bottom());
  g.area.closeSubpath();
  // Reaches 4 points above the plot and 1 below, leaving room for strokes that lie on its edges.
  g.clip = QRectF(plot.left(), plot.top() - 4, plot.width() * easeInOutCubic(t), plot.height() + 5);
  return g;
}

DonutGeometry donutGeometry(QSizeF size, const std::vector<DonutValue>& slices, double t) {
  DonutGeometry g;
  g.centreTextOpacity = easeIn(t);
  g.centre = QPointF(size.width() / 2, size.height() / 2);
  g.outerRadius = std::min(size.width(), size.height()) / 2 - 4;
  g.ringWidth = 0.32 * g.outerRadius;
  // The middle of the ring: with an outer radius of 100 the stroke is 32 wide around 84, covering
  // 68 to 100.
  g.strokeRadius = g.outerRadius - 0.16 * g.outerRadius;
  std::int64_t total = 0;
  for (const auto& s : slices) total += s.value;
  // The centre, radii and text opacity are already set here, so an empty donut still has its
  // place; the return also avoids dividing by 0.
  if (total < 1) return g;
  g.ring = true;
  const double grown = easeOutCubic(t);
  double start = 0;
  for (const auto& s : slices) {
    // Values 1 and 3 end at 90 and 270 degrees. While growing, every sweep shrinks by the same
    // factor and the starts follow, so the slices stay joined and the gap is after the last.
    const double sweep = 360.0 * double(s.value) / double(total) * grown;
    g.slices.push_back({start, sweep, s.color});
    if (slices.size() >= 2) {
      g.separators.emplace_back(onCircle(g.centre, g.outerRadius - g.ringWidth, start),
                                onCircle(g.centre, g.outerRadius, start));
    }
    start += sweep;
  }
  return g;
}

StackedRowsGeometry stackedRowsGeometry(double width,
                                        const std::vector<std::vector<std::int64_t>>& values,
                                        const std::vector<ChartColor>& colors, double t) {
  using G = StackedRowsGeometry;
  G g;
  std::int64_t scale = 0;
  // The row with the largest sum sets the scale for all rows. The std::int64_t start value makes
  // std::accumulate add in 64 bits.
  for (const auto& row : values)
    scale = std::max(scale, std::accumulate(row.begin(), row.end(), std::int64_t{0}));
  const double barWidth = std::max(0.0, width - G::kLabelWidth);
  const int n = int(values.size());
  for (int i = 0; i < n; ++i) {
    const double top = i * (G::kBarHeight + 2 * G::kPadding) + G::kPadding;
    StackedRow row{QRectF(0, top, G::kLabelWidth, G::kBarHeight), {}};
    const double grown = staggered(t, i, n);
    double x = G::kLabelWidth;
    const auto& amounts = values[std::size_t(i)];
    // A scale of 0 skips the division, and the row is still added below with its label, keeping
    // rows in step with values.
    for (std::size_t j = 0; j < amounts.size() && scale > 0; ++j) {
      if (amounts[j] <= 0) continue;
      const double w = barWidth * double(amounts[j]) / double(scale) * grown;
      row.segments.push_back({QRectF(x, top, w, G::kBarHeight),
                              j < colors.size() ? colors[j] : seriesColor(j), amounts[j]});
      x += w;
    }
    // Set after the loop because values of 0 or less leave no segment, so the outer ones are known
    // only now. A lone segment is rounded on both sides.
    if (!row.segments.empty()) {
      row.segments.front().roundLeft = true;
      row.segments.back().roundRight = true;
    }
    g.rows.push_back(std::move(row));
  }
  // Each row takes 38 points, padding included, so three rows are 114 high.
  g.height = n * (G::kBarHeight + 2 * G::kPadding);
  return g;
}

LegendGeometry legendGeometry(double width, const std::vector<double>& textWidths,
                              double lineHeight) {
  using G = LegendGeometry;
  G g;
  const double line = std::max(lineHeight, G::kSwatch);
  double x = 0, y = 0;
  for (const double text : textWidths) {
    const double entry = G::kSwatch + G::kSwatchGap + text;
    // With x at 0 an entry wider than the line stays where it is instead of leaving a blank line.
    // At width 100, two texts of 30 make entries of 46; the second would end at 106 and wraps.
    if (x > 0 && x + entry > width) {
      x = 0;
      y += line + G::kLineGap;
    }
    g.entries.emplace_back(x, y);
    x += entry + G::kEntryGap;
  }
  g.height = textWidths.empty() ? 0 : y + line;
  return g;
}

}  // namespace morvane
