// The top of the bill page: the strip of tabs of the open bills with the new-bill button,
// closing a tab (asking first when its bill was started), and the top bar with the title,
// a sale's credit/cash switch, the notice of a firm that charges no GST and the margin
// toggle. Both make their controls once (a tab's chip when the tab first opens) and update
// them in place after each change of the open bills, so a change never moves the focus
// or the strip's scroll.
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/in_place.h"

class QHBoxLayout;
namespace morvane {
class FlowLayout;
}
class QLabel;
class QPushButton;
class QSpacerItem;
class QToolButton;

namespace morvane {

// Closes the bill's tab, first asking "Close this bill?" ("bp-close-tab") when the bill was
// started; `leave` runs when no open bill is left and the context is still shown.
void closeTab(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
              std::function<void()> leave);

class BillTabStrip : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the strip. `leave` leaves the page.
  BillTabStrip(ProviderContainer& container, BillPageModel& page, std::function<void()> leave,
               QWidget* parent = nullptr);

 private:
  // A tab's chip and its close button, kept together when the tabs wrap.
  struct Tab {
    QWidget* holder = nullptr;
    QPushButton* chip = nullptr;
    QToolButton* close = nullptr;
  };
  void refresh();
  Tab makeTab(int index);

  ProviderContainer& container_;
  BillPageModel& page_;
  std::function<void()> leave_;
  RefreshSoon refresh_;
  std::vector<Subscription> watches_;
  FlowLayout* line_ = nullptr;
  std::vector<Tab> tabs_;
  QToolButton* add_ = nullptr;
};

class BillTopBar : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the bar.
  BillTopBar(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  // Puts the GST notice on the title's line on a wide window, on a line of its own else.
  void arrange();

  ProviderContainer& container_;
  BillPageModel& page_;
  RefreshSoon refresh_;
  std::vector<Subscription> watches_;
  bool wide_ = true;
  QHBoxLayout* line_ = nullptr;
  QHBoxLayout* second_ = nullptr;
  QLabel* title_ = nullptr;
  QSpacerItem* gap_ = nullptr;
  QWidget* toggle_ = nullptr;
  QPushButton* credit_ = nullptr;
  QPushButton* cash_ = nullptr;
  QPushButton* notice_ = nullptr;
  QWidget* margins_ = nullptr;
};

}  // namespace morvane
