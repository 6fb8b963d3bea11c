// The column of cards that opens the home page: My day (clock in and out), the repeat
// bills just made, the batches expiring soon, the version banner, the backup reminder
// and the read-only notice. Each card shows only when it has something to say; the
// rules are AlertsModel's. Only the clock buttons and the Done of the repeat-bill card
// change anything. The cards are kept by what they show and set in place when a change
// arrives, so a change never takes the focus from a button in them. Hidden (under a page
// pushed over home, or taken out of it), a change only marks them stale; they are set once
// when shown again.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "features/home/alerts_model.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class HomeAlerts : public QWidget {
  Q_OBJECT

 public:
  explicit HomeAlerts(ProviderContainer& container, QWidget* parent = nullptr);
  void refresh();
  // The clock button's call, which tests replace; done gets the outcome.
  using ClockCall = std::function<void(bool in, const std::string& staffId)>;
  void setClockCall(ClockCall call) { clockCall_ = std::move(call); }

 private:
  void clock(bool in);
  QWidget* makeCard(const std::string& key);
  // The card's texts for the batches expiring in the warning window, none while they
  // load, when none expires or when the card is not shown; the window's list is watched
  // while it is the one shown.
  std::optional<AlertsModel::ExpiringText> expiring();
  // The repeat bills to list that have loaded, each watched while it is listed.
  std::vector<std::string> loadedRepeatBills(const std::vector<std::string>& made);

  ProviderContainer& container_;
  // Before the subscriptions, so that no live change outlives it.
  RedrawWhenShown live_;
  QVBoxLayout* dynamic_ = nullptr;
  std::unique_ptr<KeptWidgets<QWidget>> cards_;
  bool clocking_ = false;
  std::string staffId_;
  ClockCall clockCall_;
  std::vector<Subscription> watches_;
  std::string expiringEnd_;
  Subscription expiringWatch_;
  std::map<std::string, Subscription> billWatches_;
};

}  // namespace morvane
