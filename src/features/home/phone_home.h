// The phone home: a switch between the recent bills and the party list. The bills view
// holds the home alerts, the quick links and the newest sale bills as cards; the party
// list is the party screen, embedded unchanged. Nothing here writes; the rules are
// QuickLinksModel's and BillCardModel's.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/widgets/redraw_when_shown.h"

class QVBoxLayout;

namespace morvane {

class AppLocalizations;

class SegmentedSwitch;

class PhoneHome : public QWidget {
  Q_OBJECT

 public:
  explicit PhoneHome(ProviderContainer& container, QWidget* parent = nullptr);
  void showParties(bool parties);

 private:
  QWidget* billsView();
  void showLinks(const AppLocalizations& texts, const std::vector<std::string>& rights);
  void fillBills();

  ProviderContainer& container_;
  SegmentedSwitch* switch_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> view_;
  QVBoxLayout* bills_ = nullptr;
  QWidget* billsHolder_ = nullptr;
  QWidget* links_ = nullptr;             // the quick links card, first in bills_
  std::vector<std::string> linksShown_;  // what it was made for
  bool watchingBills_ = false;
  RedrawWhenShown live_;
  Subscription billsWatch_, rightsWatch_, writeWatch_;
};

}  // namespace morvane
