// The dialog of a stock adjustment: added or removed, the quantity in one field or one
// field per count level, an optional note and, where the business keeps several godowns,
// the place. Opened with open(); closedWith gives the answer for Save and nothing for
// Cancel, Escape or closing. It checks nothing itself: the flow reads the answer.
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

#include "app/state/container.h"
#include "features/items/mixed_qty.h"
#include "features/items/stock_adjust_flow.h"

namespace morvane {

class StockAdjustDialog : public QDialog {
  Q_OBJECT

 public:
  StockAdjustDialog(ProviderContainer& container, const StockAdjustSetup& setup, QWidget* parent);

 signals:
  void closedWith(std::optional<StockAdjustAnswer> answer);

 private:
  ProviderContainer& container_;
  StockAdjustAnswer answer_;
  std::unique_ptr<MixedQty> mixed_;
  bool saved_ = false;
};

}  // namespace morvane
