// Painting only: every position comes from chart_geometry.h. Colours of the grid and
// the labels come from the palette the theme sets (outline variant, on-surface variant,
// primary); the donut's separators take the base colour, the surface that cards stand on.
#include "features/home/charts.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/money/money.h"

namespace morvane {

namespace {

// Draws the dashboard's chart widgets, their legend and the card around them from data set by the
// caller. A setter stores its arguments and asks for a repaint; the paint event then computes the
// geometry afresh from the widget's current size, the stored data and, for the charts, the grow
// value, so no position is cached that a resize or an animation frame could leave stale. The axis
// charts paint grid and texts first and their shapes over them. StackedRows uses one geometry for
// both painting and tooltips, and ChartCard switches between chart and empty text.
QColor colorOf(ChartColor c) { return QColor::fromRgba(c); }

QFont sized(QFont font, int pixels, int weight) {
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  return font;
}

QFont labelSmall(const QWidget* w) { return sized(w->font(), 11, 500); }
QFont labelMedium(const QWidget* w) { return sized(w->font(), 12, 500); }
QFont titleMediumBold(const QWidget* w) { return sized(w->font(), 16, 700); }

// A rectangle with the chosen corners rounded by radius (less on a small rectangle).
QPainterPath roundedPath(const QRectF& r, double radius, bool topLeft, bool topRight,
                         bool bottomRight, bool bottomLeft) {
  // Two rounded corners must fit on one side, so the radius is at most half of either side: a bar
  // 10 wide and 2 high with radius 3 gets k = min(3, 5, 1) = 1. At height 0 k is 0 and the corners
  // turn square.
  const double k = std::min({radius, r.width() / 2, r.height() / 2});
  QPainterPath path;
  // arcTo first draws a straight line from the current point to the start of the arc, so the edges
  // between corners need no lineTo of their own. Qt counts angles counter-clockwise from 3
  // o'clock; the sweep of -90 therefore runs clockwise, the direction in which the corners are
  // visited.
  auto corner = [&](bool round, QPointF at, QRectF arc, double start) {
    if (round && k > 0)
      path.arcTo(arc, start, -90);
    else
      path.lineTo(at);
  };
  // The path begins k to the right of a rounded top left corner, exactly where that corner's arc
  // ends when it is drawn last.
  path.moveTo(r.left() + (topLeft ? k : 0), r.top());
  corner(topRight, r.topRight(), QRectF(r.right() - 2 * k, r.top(), 2 * k, 2 * k), 90);
  corner(bottomRight, r.bottomRight(), QRectF(r.right() - 2 * k, r.bottom() - 2 * k, 2 * k, 2 * k),
         0);
  corner(bottomLeft, r.bottomLeft(), QRectF(r.left(), r.bottom() - 2 * k, 2 * k, 2 * k), 270);
  corner(topLeft, r.topLeft(), QRectF(r.left(), r.top(), 2 * k, 2 * k), 180);
  path.closeSubpath();
  return path;
}

// Grid lines with their tick texts, and the bucket labels shown under the plot.
void paintAxis(QPainter& p, const QWidget* w, const AxisGeometry& axis, const QStringList& labels) {
  QColor grid = w->palette().color(QPalette::Midlight);
  grid.setAlphaF(0.5f);
  const QColor text = w->palette().color(QPalette::Dark);
  p.setFont(labelSmall(w));
  const QFontMetricsF metrics(p.font());
  for (const auto& tick : axis.ticks) {
    p.setPen(QPen(grid, 1));
    p.drawLine(QPointF(axis.plot.left(), tick.y), QPointF(axis.plot.right(), tick.y));
    p.setPen(text);
    // The tick texts stand in a column left of the plot: right-aligned, ending kTickTextGap before
    // kPlotLeft and centred vertically on their grid line.
    const double right = AxisGeometry::kPlotLeft - AxisGeometry::kTickTextGap;
    p.drawText(QRectF(right - AxisGeometry::kTickTextWidth, tick.y - metrics.height() / 2,
                      AxisGeometry::kTickTextWidth, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter,
               metrics.elidedText(tick.text, Qt::ElideRight, AxisGeometry::kTickTextWidth));
  }
  p.setPen(text);
  for (const auto& label : axis.labels) {
    // The geometry of columns and areas is computed from the values alone, so it may name a bucket
    // for which no label text was set; such a bucket stays unlabelled instead of reading past the
    // list.
    if (label.index >= labels.size()) continue;
    const QString shown = metrics.elidedText(labels[label.index], Qt::ElideRight, label.maxWidth);
    p.drawText(
        QRectF(label.centreX - label.maxWidth / 2, axis.labelTop, label.maxWidth, metrics.height()),
        Qt::AlignHCenter | Qt::AlignTop, shown);
  }
}

// Only the top corners are rounded, so a bar stands flat on its lower edge. Without a pen no
// outline widens the bar beyond its rectangle.
void paintBars(QPainter& p, const BarsGeometry& g, double radius) {
  p.setPen(Qt::NoPen);
  for (const auto& bar : g.bars) {
    p.setBrush(colorOf(bar.color));
    p.drawPath(roundedPath(bar.rect, radius, true, true, false, false));
  }
}

}  // namespace

// ---- charts

void GroupedBars::setData(QStringList labels, std::vector<BarSeries> series) {
  labels_ = std::move(labels);
  series_ = std::move(series);
  // update only schedules a paint, so several changes made before control returns to the event
  // loop end in one repaint.
  update();
}

// The label count goes into the geometry together with the series, which is why setData replaces
// both at once.
BarsGeometry GroupedBars::geometryNow() const {
  return groupedBarsGeometry(size(), int(labels_.size()), series_, grow());
}

void GroupedBars::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const BarsGeometry g = geometryNow();
  paintAxis(p, this, g.axis, labels_);
  paintBars(p, g, 3);
}

void ColorColumns::setData(QStringList labels, std::vector<std::int64_t> values) {
  labels_ = std::move(labels);
  values_ = std::move(values);
  update();
}

void ColorColumns::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const BarsGeometry g = columnsGeometry(size(), values_, grow());
  paintAxis(p, this, g.axis, labels_);
  paintBars(p, g, 4);
}

void AreaChart::setData(QStringList labels, std::vector<std::int64_t> values, ChartColor color) {
  labels_ = std::move(labels);
  values_ = std::move(values);
  color_ = color;
  update();
}

void AreaChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AreaGeometry g = areaGeometry(size(), values_, grow());
  paintAxis(p, this, g.axis, labels_);
  // With no line to draw, the grid and its texts are still left on screen.
  if (g.line.isEmpty()) return;
  // Set after paintAxis, because a clip holds for all later drawing and would otherwise also cut
  // the axis texts.
  p.setClipRect(g.clip);
  // The gradient spans the plot and not the filled shape, so a given height has the same tint
  // whatever the data: 75 per cent opaque at the top, 40 halfway, 5 at the bottom.
  QLinearGradient fill(0, g.axis.plot.top(), 0, g.axis.plot.bottom());
  QColor top = colorOf(color_), bottom = colorOf(color_);
  top.setAlphaF(0.75f);
  bottom.setAlphaF(0.05f);
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  p.fillPath(g.area, fill);
  // Drawn over the fill so that the line keeps its full colour. The brush must be off, or drawPath
  // would also fill the shape between the line's two ends.
  p.setPen(QPen(colorOf(color_), 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(g.line);
}

void DonutChart::setData(std::vector<DonutValue> slices, QString centreText) {
  slices_ = std::move(slices);
  centre_ = std::move(centreText);
  update();
}

void DonutChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const DonutGeometry g = donutGeometry(size(), slices_, grow());
  if (g.ring) {
    // A pen is centred on the path it follows, so this circle is the middle of the ring, which
    // reaches half of ringWidth to either side.
    const QRectF circle(g.centre.x() - g.strokeRadius, g.centre.y() - g.strokeRadius,
                        2 * g.strokeRadius, 2 * g.strokeRadius);
    const QPen separator(palette().color(QPalette::Base), 2);
    for (std::size_t i = 0; i < g.slices.size(); ++i) {
      const auto& s = g.slices[i];
      // A flat cap ends the stroke at the slice's own angle; a square or round one would run into
      // the neighbouring slices.
      p.setPen(QPen(colorOf(s.color), g.ringWidth, Qt::SolidLine, Qt::FlatCap));
      // Slices are measured clockwise in degrees from 12 o'clock, Qt's arcs counter-clockwise in
      // sixteenths of a degree from 3 o'clock. A slice from 90 with a sweep of 45 becomes start
      // (90 - 90) * 16 = 0 and span -720.
      p.drawArc(circle, int(std::lround((90 - s.startDegrees) * 16)),
                int(std::lround(-s.sweepDegrees * 16)));
      if (i < g.separators.size()) {
        p.setPen(separator);
        p.drawLine(g.separators[i]);
      }
    }
  }
  // Opacity holds for everything painted afterwards, so it is set once the ring is done and fades
  // the centre text only.
  p.setOpacity(g.centreTextOpacity);
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(titleMediumBold(this));
  p.drawText(rect(), Qt::AlignCenter, centre_);
}

StackedRows::StackedRows(QWidget* parent) : ChartView(parent) { setMouseTracking(true); }

void StackedRows::setData(std::vector<RowValues> rows, std::vector<ChartColor> colors) {
  rows_ = std::move(rows);
  colors_ = std::move(colors);
  update();
}

// Only the width goes in, not the height. The current grow value is included, so during the
// animation amountAt tests the segments as they are drawn at that moment.
StackedRowsGeometry StackedRows::geometryNow() const {
  std::vector<std::vector<std::int64_t>> values;
  for (const auto& row : rows_) values.push_back(row.values);
  return stackedRowsGeometry(width(), values, colors_, grow());
}

QString StackedRows::amountAt(QPointF point) const {
  for (const auto& row : geometryNow().rows) {
    for (const auto& segment : row.segments) {
      // Tests the plain rectangle, so a rounded-off corner still counts as the segment.
      // QRectF::contains includes the edges; on an edge shared by two segments the earlier one
      // wins.
      if (segment.rect.contains(point))
        return QString::fromStdString(Money(segment.value).format());
    }
  }
  return {};
}

void StackedRows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const StackedRowsGeometry g = geometryNow();
  p.setFont(labelMedium(this));
  const QFontMetricsF metrics(p.font());
  // Geometry rows and data rows run in parallel: the first give the places, the second the label
  // texts.
  for (std::size_t i = 0; i < g.rows.size() && i < rows_.size(); ++i) {
    const auto& row = g.rows[i];
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(row.labelRect, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(rows_[i].label, Qt::ElideRight, row.labelRect.width() - 6));
    p.setPen(Qt::NoPen);
    for (const auto& s : row.segments) {
      p.setBrush(colorOf(s.color));
      // The corners go clockwise from the top left, so each flag is passed twice, once for the
      // upper and once for the lower corner of its side.
      p.drawPath(roundedPath(s.rect, 4, s.roundLeft, s.roundRight, s.roundRight, s.roundLeft));
    }
  }
}

bool StackedRows::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return ChartView::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString amount = amountAt(help->pos());
  // Off every segment, a tooltip still showing from the one before must be hidden. The event
  // counts as handled in both cases, so the base class does not add a tooltip of its own.
  if (amount.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), amount, this);
  }
  return true;
}

// ---- legend

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent) {
  // The height depends on how the entries wrap, so the layout has to ask heightForWidth; the fixed
  // vertical policy keeps it from stretching the legend beyond that.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ChartLegend::setEntries(std::vector<LegendEntry> entries) {
  entries_ = std::move(entries);
  // New entries may need more or fewer lines; without this the layout would keep the old height
  // and update would repaint into it.
  updateGeometry();
  update();
}

// Height and painting both come through here and measure with the font that is painted, so the
// reserved height fits the lines drawn.
LegendGeometry ChartLegend::layoutFor(double width) const {
  const QFontMetricsF metrics(labelSmall(this));
  std::vector<double> widths;
  for (const auto& e : entries_) widths.push_back(metrics.horizontalAdvance(e.text));
  return legendGeometry(width, widths, metrics.height());
}

// Rounded up, as a height cut to whole pixels would clip the last line: 33.2 gives 34.
int ChartLegend::heightForWidth(int width) const { return int(std::ceil(layoutFor(width).height)); }

QSize ChartLegend::sizeHint() const { return {width(), heightForWidth(std::max(width(), 1))}; }

void ChartLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(labelSmall(this));
  const QFontMetricsF metrics(p.font());
  const LegendGeometry g = layoutFor(width());
  // The line is as high as the taller of text and swatch, and both are centred in it.
  const double line = std::max(metrics.height(), LegendGeometry::kSwatch);
  for (std::size_t i = 0; i < entries_.size() && i < g.entries.size(); ++i) {
    const QPointF at = g.entries[i];
    p.setPen(Qt::NoPen);
    p.setBrush(colorOf(entries_[i].color));
    p.drawRoundedRect(QRectF(at.x(), at.y() + (line - LegendGeometry::kSwatch) / 2,
                             LegendGeometry::kSwatch, LegendGeometry::kSwatch),
                      2, 2);
    p.setPen(palette().color(QPalette::WindowText));
    const double textLeft = at.x() + LegendGeometry::kSwatch + LegendGeometry::kSwatchGap;
    p.drawText(QRectF(textLeft, at.y(), width() - textLeft, line), Qt::AlignLeft | Qt::AlignVCenter,
               entries_[i].text);
  }
}

// ---- card

ChartCard::ChartCard(ChartGrow* chart, QWidget* parent)
    : QFrame(parent),
      title_(new QLabel(this)),
      legend_(new ChartLegend(this)),
      grow_(chart),
      emptyText_(new QLabel(this)) {
  setProperty("card", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);
  title_->setObjectName(QStringLiteral("chart-title"));
  QFont bold = sized(font(), 16, 700);
  title_->setFont(bold);
  title_->setStyleSheet(QStringLiteral("color: palette(highlight);"));
  column->addWidget(title_);
  column->addWidget(legend_);
  // The caller creates the chart; from here on the card is its parent and deletes it.
  grow_->setParent(this);
  // The chart and the empty text have the same stretch, and as showParts shows just one of them,
  // that one gets all the height left over.
  column->addWidget(grow_, 1);
  emptyText_->setObjectName(QStringLiteral("chart-empty"));
  emptyText_->setAlignment(Qt::AlignCenter);
  emptyText_->setWordWrap(true);
  emptyText_->setFont(sized(font(), 12, 400));
  column->addWidget(emptyText_, 1);
  showParts();
}

void ChartCard::setTitle(const QString& title) { title_->setText(title); }

QString ChartCard::title() const { return title_->text(); }

void ChartCard::setLegend(std::vector<LegendEntry> entries) {
  legend_->setEntries(std::move(entries));
  showParts();
}

void ChartCard::setEmpty(bool empty, const QString& emptyText) {
  empty_ = empty;
  emptyText_->setText(emptyText);
  showParts();
}

// Must run after each change of empty_ or of the legend's entries. A hidden widget takes no room
// in the layout, so a legend without entries leaves no gap.
void ChartCard::showParts() {
  legend_->setVisible(!empty_ && !legend_->entries().empty());
  grow_->setVisible(!empty_);
  emptyText_->setVisible(empty_);
}

}  // namespace morvane
