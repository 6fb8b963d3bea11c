// The saved sale order's button: "Make bill · N items pending" while the order still has
// goods to deliver (it opens a new sale bill from the order), a plain "All delivered" chip
// once it has none, and nothing at all until the pending lines are known. Follows
// orderPendingProvider, so it changes as bills are saved anywhere.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"

class QHBoxLayout;

namespace morvane {

class OrderBillButton : public QWidget {
  Q_OBJECT

 public:
  OrderBillButton(ProviderContainer& container, std::string orderId, QWidget* parent = nullptr);

 private:
  void redraw();

  ProviderContainer& container_;
  std::string orderId_;
  std::vector<Subscription> watches_;
  QHBoxLayout* row_ = nullptr;
};

}  // namespace morvane
