// The column of cards that opens the home page: My day (clock in and out), the repeat
// bills just made, the batches expiring soon, the version banner, the backup reminder
// and the read-only notice. Each card shows only when it has something to say; the
// rules are AlertsModel's. Only the clock buttons and the Done of the repeat-bill card
// change anything.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "app/state/container.h"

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
  void clock(bool in, const std::string& staffId);
  QWidget* myDayCard();
  QWidget* repeatCard();
  QWidget* expiringCard();

  ProviderContainer& container_;
  QVBoxLayout* dynamic_ = nullptr;
  bool clocking_ = false;
  ClockCall clockCall_;
  std::vector<Subscription> watches_;
  Subscription expiringWatch_;
  std::vector<Subscription> billWatches_;
};

}  // namespace morvane
