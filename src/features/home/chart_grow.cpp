// Frames come from a 16 ms timer while a run lasts; each frame reads the clock, so a
// slow frame skips ahead instead of stretching the run.
#include "features/home/chart_grow.h"

#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "features/home/chart_scale.h"

namespace morvane {

namespace {

// Empty means nobody has chosen, which counts as enabled; setting std::nullopt returns to that.
std::optional<bool>& animationsAnswer() {
  static std::optional<bool> answer;
  return answer;
}

// A steady clock isn't moved by changes to the system time; only differences between its readings
// mean anything.
class SteadyClock : public Clock {
 public:
  std::int64_t now() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace

bool animationsEnabled() { return animationsAnswer().value_or(true); }

void setAnimationsEnabled(std::optional<bool> enabled) { animationsAnswer() = enabled; }

void ChartView::setGrow(double t) {
  if (t == t_) return;
  t_ = t;
  update();
}

// A clock passed in is not owned and must outlive this widget.
ChartGrow::ChartGrow(ChartView* chart, int index, const Clock* clock, QWidget* parent)
    : QWidget(parent),
      chart_(chart),
      index_(index),
      ownClock_(clock ? nullptr : std::make_unique<SteadyClock>()),
      clock_(clock ? clock : ownClock_.get()) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(chart_);
  frames_.setInterval(16);
  connect(&frames_, &QTimer::timeout, this, [this] { tick(); });
}

void ChartGrow::setIdentity(const std::string& identity) {
  // Setting the same identity again leaves a run undisturbed; a new one restarts it, even midway.
  if (identity_ == identity) return;
  identity_ = identity;
  if (!animationsEnabled()) {
    // A timer left from an earlier run would otherwise overwrite the full size set next.
    frames_.stop();
    chart_->setGrow(1);
    return;
  }
  startedMs_ = clock_->now();
  // Draws the first frame at once, before the first timeout.
  chart_->setGrow(cardGrow(0, index_));
  frames_.start();
}

void ChartGrow::tick() {
  if (!frames_.isActive()) return;
  // Clamping lets a late frame land exactly on 1, so the finished chart is set before the timer
  // stops.
  const double run = std::clamp(double(clock_->now() - startedMs_) / kRunMs, 0.0, 1.0);
  chart_->setGrow(cardGrow(run, index_));
  if (run >= 1) frames_.stop();
}

}  // namespace morvane
