// The top of the bill page: the strip of tabs of the open bills with the new-bill button,
// closing a tab (asking first when its bill was started), and the top bar with the title,
// a sale's credit/cash switch, the notice of a firm that charges no GST and the margin
// toggle. Both rebuild from the open bills on every change.
#pragma once

#include <functional>

#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"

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
  void build(QWidget* content);

  ProviderContainer& container_;
  BillPageModel& page_;
  std::function<void()> leave_;
  RebuildOnChange rebuild_;
};

class BillTopBar : public QWidget {
 public:
  // Must sit under a text scope; the page model outlives the bar.
  BillTopBar(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(QWidget* content);

  ProviderContainer& container_;
  BillPageModel& page_;
  RebuildOnChange rebuild_;
  bool wide_ = true;
};

}  // namespace morvane
