// The lower half of the home figures: a header line with the chosen period and its sales,
// and five chart cards for the period, each following a live list of the open business
// (limited to the home place) so it redraws when a bill or payment is saved or arrives.
// The rules live in DashboardModel; this widget watches the lists, shows the model's
// answers and forwards the period chosen in the menu. It writes and keeps nothing.
#pragma once

#include <QWidget>

#include <array>

#include "app/state/container.h"
#include "core/platform/clock.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "features/home/dashboard_model.h"

class QLabel;
class QMenu;
class QToolButton;

namespace morvane {

class ChartCard;
class GroupedBars;
class DonutChart;
class AreaChart;
class StackedRows;
class ColorColumns;

class HomeDashboard : public QWidget {
  Q_OBJECT

 public:
  // clock drives the grow animation; null means the process's steady clock.
  explicit HomeDashboard(ProviderContainer& container, const Clock* clock = nullptr,
                         QWidget* parent = nullptr);

  const DashboardModel& model() const { return model_; }
  void choosePeriod(DashPeriod period);
  // Shows the lists as they are now; changes of the lists call it through the event loop.
  void refresh();

 private:
  void scheduleRefresh();
  void watchLists();
  void showCards(const AppLocalizations& texts);

  ProviderContainer& container_;
  DashboardModel model_;
  DashPeriod chosen_ = DashPeriod::month;
  bool refreshPending_ = false;

  QLabel* title_ = nullptr;
  QLabel* header_ = nullptr;
  QToolButton* periodButton_ = nullptr;
  QMenu* periodMenu_ = nullptr;
  std::array<ChartCard*, 5> cards_{};
  GroupedBars* trade_ = nullptr;
  DonutChart* categories_ = nullptr;
  AreaChart* trend_ = nullptr;
  StackedRows* paid_ = nullptr;
  ColorColumns* products_ = nullptr;

  RedrawWhenShown live_;
  Subscription tradeWatch_, categoriesWatch_, productsWatch_, paidWatch_;
  Subscription rightsWatch_, businessWatch_;
};

}  // namespace morvane
