// The home chart widgets: grouped bars, coloured columns, an area line, a donut and
// stacked rows, each painting the shapes of chart_geometry.h at its grow value; the
// legend; and the card that frames a chart with its title, legend and empty text.
// Data are set from outside (the dashboard) and redraw at once at the current grow value.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <vector>

#include "features/home/chart_geometry.h"
#include "features/home/chart_grow.h"

class QLabel;

namespace morvane {

class GroupedBars : public ChartView {
  Q_OBJECT

 public:
  using ChartView::ChartView;
  void setData(QStringList labels, std::vector<BarSeries> series);
  BarsGeometry geometryNow() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QStringList labels_;
  std::vector<BarSeries> series_;
};

class ColorColumns : public ChartView {
  Q_OBJECT

 public:
  using ChartView::ChartView;
  void setData(QStringList labels, std::vector<std::int64_t> values);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QStringList labels_;
  std::vector<std::int64_t> values_;
};

class AreaChart : public ChartView {
  Q_OBJECT

 public:
  using ChartView::ChartView;
  void setData(QStringList labels, std::vector<std::int64_t> values, ChartColor color);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QStringList labels_;
  std::vector<std::int64_t> values_;
  ChartColor color_ = kSalesColor;
};

class DonutChart : public ChartView {
  Q_OBJECT

 public:
  using ChartView::ChartView;
  void setData(std::vector<DonutValue> slices, QString centreText);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<DonutValue> slices_;
  QString centre_;
};

// Hovering a segment shows its amount in full as a tooltip.
class StackedRows : public ChartView {
  Q_OBJECT

 public:
  explicit StackedRows(QWidget* parent = nullptr);
  void setData(std::vector<RowValues> rows, std::vector<ChartColor> colors);
  StackedRowsGeometry geometryNow() const;
  // The full amount under a point of the chart, or an empty text.
  QString amountAt(QPointF point) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* event) override;

 private:
  std::vector<RowValues> rows_;
  std::vector<ChartColor> colors_;
};

class ChartLegend : public QWidget {
  Q_OBJECT

 public:
  explicit ChartLegend(QWidget* parent = nullptr);
  void setEntries(std::vector<LegendEntry> entries);
  const std::vector<LegendEntry>& entries() const { return entries_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  LegendGeometry layoutFor(double width) const;
  std::vector<LegendEntry> entries_;
};

// Title on top, then the legend (when it has entries and the card is not empty), then the
// chart filling the rest, or the empty text centred in its place.
class ChartCard : public QFrame {
  Q_OBJECT

 public:
  ChartCard(ChartGrow* chart, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  void setLegend(std::vector<LegendEntry> entries);
  void setEmpty(bool empty, const QString& emptyText);
  ChartGrow* grow() const { return grow_; }
  QString title() const;
  bool empty() const { return empty_; }
  ChartLegend* legend() const { return legend_; }

 private:
  void showParts();

  QLabel* title_;
  ChartLegend* legend_;
  ChartGrow* grow_;
  QLabel* emptyText_;
  bool empty_ = false;
};

}  // namespace morvane
