// The grow animation of a home chart: a run value from 0 to 1 over 1400 ms, started
// again whenever the identity changes, staggered by the card's index; the chart is drawn
// at each frame's grow value. With the platform's animations off the chart is drawn
// whole at once. The clock is injected, so tests step the run instead of waiting.
#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "core/platform/clock.h"

namespace morvane {

// Whether the platform wants animations; Linux has no common setting for it, so true
// unless a test has set an answer.
bool animationsEnabled();
// For tests: the answer animationsEnabled gives, or none for the platform's own.
void setAnimationsEnabled(std::optional<bool> enabled);

// A chart drawn as far as its grow value t (0 to 1) says.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  void setGrow(double t);
  double grow() const { return t_; }

 private:
  double t_ = 1;
};

class ChartGrow : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::int64_t kRunMs = 1400;

  // chart becomes a child; clock null means the steady clock of the process.
  ChartGrow(ChartView* chart, int index, const Clock* clock = nullptr, QWidget* parent = nullptr);

  // A value other than the last restarts the run from 0; the same value changes nothing.
  void setIdentity(const std::string& identity);
  ChartView* chart() const { return chart_; }
  bool running() const { return frames_.isActive(); }
  // Draws the frame of the clock's current time (the frame timer calls it).
  void tick();

 private:
  ChartView* chart_;
  int index_;
  std::unique_ptr<Clock> ownClock_;
  const Clock* clock_;
  std::optional<std::string> identity_;
  std::int64_t startedMs_ = 0;
  QTimer frames_;
};

}  // namespace morvane
