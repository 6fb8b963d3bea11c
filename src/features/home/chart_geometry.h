// What each home chart draws for a canvas size and a grow value t (0 to 1): the axis
// with its ticks and the bucket labels shown, bar and column rectangles, the area's
// line, fill and reveal clip, the donut's ring, slices and separators, the stacked
// rows' segments and the legend's flow. The chart widgets only paint these shapes, so
// the rules are tested here without a screen. Values are paise.
#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

#include "features/home/chart_scale.h"

namespace morvane {

// ---- the axis of the bar, column and area charts

struct AxisTick {
  std::int64_t value = 0;
  double y = 0;  // of the grid line
  QString text;
};

struct AxisLabel {
  int index = 0;        // of the bucket
  double centreX = 0;   // under the bucket's slot
  double maxWidth = 0;  // the text is cut with an ellipsis beyond it
};

struct AxisGeometry {
  static constexpr double kPlotLeft = 44, kPlotTop = 6, kBelowPlot = 22;
  static constexpr double kTickTextGap = 6, kTickTextWidth = 80, kLabelGap = 5;

  QRectF plot;
  AxisScale scale;
  std::vector<AxisTick> ticks;
  std::vector<AxisLabel> labels;  // at most 10: every k-th bucket
  double labelTop = 0;
};

AxisGeometry axisGeometry(QSizeF size, int bucketCount, std::int64_t largest);

// ---- bars and columns

struct ChartBar {
  QRectF rect;
  ChartColor color = 0;
  std::int64_t value = 0;
};

struct BarSeries {
  ChartColor color = 0;
  std::vector<std::int64_t> values;  // one per bucket
};

struct BarsGeometry {
  AxisGeometry axis;
  std::vector<ChartBar> bars;  // none for a value of 0 or less
};

// Bars of a bucket stand side by side, 1 point apart, the group centred in its slot; top
// corners rounded by 3.
BarsGeometry groupedBarsGeometry(QSizeF size, int bucketCount, const std::vector<BarSeries>& series,
                                 double t);
// One column per value in the palette's colours; top corners rounded by 4.
BarsGeometry columnsGeometry(QSizeF size, const std::vector<std::int64_t>& values, double t);

// ---- area

struct AreaGeometry {
  AxisGeometry axis;
  QPainterPath line;  // empty without values
  QPainterPath area;  // under the line, closed along the plot's bottom
  QRectF clip;        // reveals the drawing from left to right
};

AreaGeometry areaGeometry(QSizeF size, const std::vector<std::int64_t>& values, double t);

// ---- donut

struct DonutSlice {
  double startDegrees = 0;  // clockwise from 12 o'clock
  double sweepDegrees = 0;  // clockwise
  ChartColor color = 0;
};

struct DonutGeometry {
  bool ring = false;  // false when the values add up to less than 1
  QPointF centre;
  double outerRadius = 0;
  double ringWidth = 0;
  double strokeRadius = 0;  // the ring is a stroke of ringWidth centred here
  std::vector<DonutSlice> slices;
  std::vector<QLineF> separators;  // across the ring at each slice's start; none for one slice
  double centreTextOpacity = 0;
};

struct DonutValue {
  std::int64_t value = 0;
  ChartColor color = 0;
};

DonutGeometry donutGeometry(QSizeF size, const std::vector<DonutValue>& slices, double t);

// ---- stacked rows

struct RowSegment {
  QRectF rect;
  ChartColor color = 0;
  std::int64_t value = 0;
  bool roundLeft = false, roundRight = false;  // by 4
};

struct StackedRow {
  QRectF labelRect;
  std::vector<RowSegment> segments;  // one per value above 0
};

struct StackedRowsGeometry {
  static constexpr double kLabelWidth = 90, kBarHeight = 26, kPadding = 6;
  std::vector<StackedRow> rows;
  double height = 0;
};

struct RowValues {
  QString label;
  std::vector<std::int64_t> values;
  bool operator==(const RowValues&) const = default;
};

// values holds each row's amounts, in the order of colors.
StackedRowsGeometry stackedRowsGeometry(double width,
                                        const std::vector<std::vector<std::int64_t>>& values,
                                        const std::vector<ChartColor>& colors, double t);

// ---- legend

struct LegendEntry {
  QString text;
  ChartColor color = 0;
  bool operator==(const LegendEntry&) const = default;
};

struct LegendGeometry {
  static constexpr double kSwatch = 10, kSwatchGap = 6, kEntryGap = 14, kLineGap = 6;
  std::vector<QPointF> entries;  // the top left of each entry's swatch line
  double height = 0;
};

// textWidths are the widths of the entries' texts; entries wrap to a new line when the
// next one would pass width.
LegendGeometry legendGeometry(double width, const std::vector<double>& textWidths,
                              double lineHeight);

}  // namespace morvane
