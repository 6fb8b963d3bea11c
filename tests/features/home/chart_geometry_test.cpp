// What the charts draw: the axis ticks and labels, bars that leave a zero's place empty,
// the donut's ring and separators, the stacked rows' corners, the grow animation, and
// one chart painted offscreen.
#include "features/home/chart_geometry.h"

#include <gtest/gtest.h>

#include <QImage>

#include "features/home/charts.h"
#include "support/manual_clock.h"

namespace morvane {
namespace {

// Checks the pure geometry behind the dashboard charts, then the grow animation that feeds it and
// the widgets that paint it. The geometry functions take a size, the data and a grow value from 0
// to 1, so rectangles and angles can be compared without painting. On this canvas the plot area
// starts at (44, 6) and is 356 by 212, and most of the expected numbers follow from that. The
// animation tests move a manual clock and call tick themselves.
const QSizeF kCanvas(400, 240);

std::vector<int> shownLabels(int buckets) {
  std::vector<int> shown;
  for (const auto& l : axisGeometry(kCanvas, buckets, 5000).labels) shown.push_back(l.index);
  return shown;
}

TEST(ChartAxis, TicksAreShortRupeesAndAtMostTenBucketLabelsShow) {
  const AxisGeometry axis = axisGeometry(kCanvas, 3, 1000);
  QStringList ticks;
  for (const auto& t : axis.ticks) ticks << t.text;
  // The scale for 1000 paise steps by 250, so the ticks stand for 0, 2.5, 5, 7.5 and 10 rupees,
  // and the halves are rounded up.
  EXPECT_EQ(ticks, QStringList({"₹0", "₹3", "₹5", "₹8", "₹10"}));
  EXPECT_DOUBLE_EQ(axis.ticks.front().y, kCanvas.height() - 22);
  EXPECT_DOUBLE_EQ(axis.ticks.back().y, 6);
  EXPECT_EQ(axis.plot, QRectF(44, 6, 356, 212));

  // At most ten labels may show. For 31 buckets every third would still give 11, so every fourth
  // is taken, which gives 8.
  EXPECT_EQ(shownLabels(31), (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28}))
      << "labels 1, 5, 9, ..., 29";
  EXPECT_EQ(shownLabels(7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(shownLabels(0).empty());
  const auto wide = axisGeometry(kCanvas, 31, 5000).labels;
  EXPECT_DOUBLE_EQ(wide[1].maxWidth, 4 * 356.0 / 31) << "a label may use its k slots";
}

TEST(GroupedBarsGeometry, AZeroDrawsNoBarAndTheOtherBarKeepsItsPlace) {
  const std::vector<BarSeries> series{{kSalesColor, {500, 0}}, {kPurchasesColor, {300, 400}}};
  // Bars come bucket by bucket, with zeros left out: index 0 is sales and 1 purchases of the first
  // bucket, and 2 is purchases of the second.
  const BarsGeometry g = groupedBarsGeometry(kCanvas, 2, series, 1.0);
  ASSERT_EQ(g.bars.size(), 3u);
  const double slot = g.axis.plot.width() / 2, width = 18;  // min(0.7 x 178 / 2, 18)
  const ChartBar& lone = g.bars[2];
  EXPECT_EQ(lone.color, kPurchasesColor);
  // A slot is 178 wide and its pair of bars 36, so the pair starts 71 into the slot. The lone bar
  // keeps second place: 44 + 178 + 71 + 18 = 311.
  EXPECT_DOUBLE_EQ(lone.rect.left(), 44 + slot + (slot - 2 * width) / 2 + width);
  // Each bar is drawn one pixel narrower than its place, which leaves a gap to its neighbour.
  EXPECT_DOUBLE_EQ(lone.rect.width(), width - 1);
  EXPECT_DOUBLE_EQ(g.bars[1].rect.left() - g.bars[0].rect.left(), width);
  // The scale's top is 600 here: 400 of it is two thirds of the plot, from its bottom.
  EXPECT_DOUBLE_EQ(lone.rect.bottom(), g.axis.plot.bottom());
  EXPECT_NEAR(lone.rect.height(), g.axis.plot.height() * 400 / 600, 1e-9);

  // Before it has grown nothing has height; the last bucket starts growing later.
  const BarsGeometry early = groupedBarsGeometry(kCanvas, 2, series, 0.3);
  EXPECT_GT(early.bars[0].rect.height(), 0);
  // The last bucket begins to grow halfway through the run, so at 0.3 it is still flat.
  EXPECT_DOUBLE_EQ(early.bars[2].rect.height(), 0);
  EXPECT_DOUBLE_EQ(groupedBarsGeometry(kCanvas, 2, series, 0.0).bars[0].rect.height(), 0);
}

TEST(DonutGeometry, SeparatorsOnlyBetweenSlicesAndNoRingForNothing) {
  const DonutGeometry one = donutGeometry(kCanvas, {{700, kSalesColor}}, 1.0);
  EXPECT_TRUE(one.ring);
  ASSERT_EQ(one.slices.size(), 1u);
  EXPECT_DOUBLE_EQ(one.slices[0].sweepDegrees, 360);
  EXPECT_TRUE(one.separators.empty());

  // The shares are 270 and 90 degrees. Angles run clockwise from 12 o'clock, so the second slice
  // starts at 270.
  const DonutGeometry two = donutGeometry(kCanvas, {{300, 1}, {100, 2}}, 1.0);
  ASSERT_EQ(two.slices.size(), 2u);
  EXPECT_DOUBLE_EQ(two.slices[1].startDegrees, 270);
  ASSERT_EQ(two.separators.size(), 2u);
  // The second slice starts at 9 o'clock: its separator is level, left of the centre.
  const QLineF& at9 = two.separators[1];
  EXPECT_NEAR(at9.p1().y(), two.centre.y(), 1e-9);
  EXPECT_NEAR(two.centre.x() - at9.p2().x(), two.outerRadius, 1e-9);
  EXPECT_NEAR(at9.length(), two.ringWidth, 1e-9);
  EXPECT_DOUBLE_EQ(two.outerRadius, 240.0 / 2 - 4);

  // A total of zero has no shares to divide, so nothing is drawn around the centre text.
  const DonutGeometry none = donutGeometry(kCanvas, {{0, 1}, {0, 2}}, 1.0);
  EXPECT_FALSE(none.ring);
  EXPECT_TRUE(none.slices.empty());
  EXPECT_DOUBLE_EQ(none.centreTextOpacity, 1.0) << "the centre text still shows";
}

TEST(StackedRowsGeometry, TheFirstDrawnSegmentCarriesTheLeftCorners) {
  const std::vector<ChartColor> colors(kPaymentColors.begin(), kPaymentColors.end());
  // The label column takes 90 of the 490, leaving 400 for the bar. Both rows total 400, so here
  // one unit is one pixel.
  const auto g = stackedRowsGeometry(490, {{0, 300, 100, 0}, {200, 0, 0, 200}}, colors, 1.0);
  ASSERT_EQ(g.rows.size(), 2u);
  const auto& first = g.rows[0].segments;
  ASSERT_EQ(first.size(), 2u);
  // The zero ahead of it is skipped, so the rounded left end goes to the first segment drawn, not
  // to the first in the data. The colour still follows the position in the data.
  EXPECT_EQ(first[0].color, kPaymentColors[1]);
  EXPECT_TRUE(first[0].roundLeft);
  EXPECT_FALSE(first[0].roundRight);
  EXPECT_TRUE(first[1].roundRight);
  EXPECT_DOUBLE_EQ(first[0].rect.left(), 90);
  EXPECT_DOUBLE_EQ(first[0].rect.width(), 400.0 * 300 / 400);
  EXPECT_DOUBLE_EQ(first[1].rect.left(), first[0].rect.right()) << "segments touch";
  // The second row starts 38 below the first, and its bar lies 6 below the top of the row.
  EXPECT_DOUBLE_EQ(g.rows[1].segments[1].rect.top(), 38 + 6);
  EXPECT_EQ(g.rows[1].segments[1].color, kPaymentColors[3]);
}

TEST(AreaGeometry, TheLineIsRevealedFromTheLeft) {
  const std::vector<std::int64_t> values{100, 400, 200};
  EXPECT_DOUBLE_EQ(areaGeometry(kCanvas, values, 0.0).clip.width(), 0);
  const AreaGeometry whole = areaGeometry(kCanvas, values, 1.0);
  EXPECT_DOUBLE_EQ(whole.clip.width(), whole.axis.plot.width());
  // The clip begins 4 above the plot. The peak of 400 lies exactly on the plot's top edge, where a
  // tighter clip would cut into the line's stroke.
  EXPECT_DOUBLE_EQ(whole.clip.top(), whole.axis.plot.top() - 4);
  EXPECT_DOUBLE_EQ(whole.line.pointAtPercent(0).y(),
                   whole.axis.plot.bottom() - whole.axis.plot.height() / 4);
  EXPECT_TRUE(areaGeometry(kCanvas, {}, 1.0).line.isEmpty());
}

class ChartGrowRun : public ::testing::Test {
 protected:
  // The animation switch is global, so an override set by one test has to be cleared before the
  // next one runs.
  void TearDown() override { setAnimationsEnabled(std::nullopt); }
  ManualClock clock{0};
};

TEST_F(ChartGrowRun, ACardGrowsOverTheRunAndRestartsOnlyForANewIdentity) {
  auto* chart = new ColorColumns();
  ChartGrow grow(chart, 4, &clock);
  grow.setIdentity("month:loading");
  EXPECT_DOUBLE_EQ(chart->grow(), 0);
  // The run lasts 1400. Card 4 waits for the first 0.4 of it, so at 0.7 it has grown (0.7 - 0.4) /
  // 0.6 = 0.5.
  clock.set(980);  // 0.7 of the run
  grow.tick();
  EXPECT_NEAR(chart->grow(), 0.5, 1e-12);
  grow.setIdentity("month:loading");
  EXPECT_NEAR(chart->grow(), 0.5, 1e-12) << "the same identity goes on";
  clock.set(1400);
  grow.tick();
  EXPECT_DOUBLE_EQ(chart->grow(), 1);
  EXPECT_FALSE(grow.running());
  // A new identity starts a fresh run from the current clock time, so the finished chart drops
  // back to 0.
  grow.setIdentity("month:ready");
  EXPECT_DOUBLE_EQ(chart->grow(), 0);
  EXPECT_TRUE(grow.running());
}

TEST_F(ChartGrowRun, WithAnimationsOffTheChartIsWholeAtOnce) {
  setAnimationsEnabled(false);
  auto* chart = new ColorColumns();
  ChartGrow grow(chart, 2, &clock);
  grow.setIdentity("week:loading");
  EXPECT_DOUBLE_EQ(chart->grow(), 1);
  EXPECT_FALSE(grow.running());
}

TEST(ChartPainting, ABarShowsItsSeriesColourAtItsCentre) {
  GroupedBars bars;
  bars.resize(kCanvas.toSize());
  bars.setData({"1", "2"}, {{kSalesColor, {500, 0}}, {kPurchasesColor, {300, 400}}});
  QImage image(kCanvas.toSize(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // Passing DrawChildren alone leaves out the window background, so the white fill stays wherever
  // the chart paints nothing.
  bars.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const auto geometry = bars.geometryNow();
  ASSERT_EQ(geometry.bars.size(), 3u);
  for (const auto& bar : geometry.bars)
    EXPECT_EQ(image.pixel(bar.rect.center().toPoint()), bar.color) << bar.rect.left();
  // The first bar starts at 115, so this point is at x 215, past the first pair and just below the
  // top of the plot.
  EXPECT_EQ(image.pixel(QPoint(int(geometry.bars[0].rect.left()) + 100, 10)),
            QColor(Qt::white).rgba());
}

TEST(ChartPainting, AHoveredSegmentTellsItsAmountInFull) {
  StackedRows rows;
  rows.resize(490, 100);
  rows.setData({{QStringLiteral("Counter A"), {0, 123450, 0, 50}}},
               {kPaymentColors.begin(), kPaymentColors.end()});
  const auto segments = rows.geometryNow().rows.at(0).segments;
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(rows.amountAt(segments[0].rect.center()), QStringLiteral("₹1,234.50"));
  EXPECT_EQ(rows.amountAt(segments[1].rect.center()), QStringLiteral("₹0.50"));
  // This point falls in the 90 wide label column, where no segment can be hit.
  EXPECT_TRUE(rows.amountAt(QPointF(20, 20)).isEmpty()) << "over the label";
}

}  // namespace
}  // namespace morvane
