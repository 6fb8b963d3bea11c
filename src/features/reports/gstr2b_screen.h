// The GSTR-2B check at "/gstr2b": a hint, the button that opens the portal's file, and once
// a file is matched the four groups of bills with their counts and a button that shares
// the check as CSV in the screen's language. Nothing is stored; the result lives with the
// screen.
#pragma once

#include <QWidget>

#include "app/router/route.h"
#include "app/state/container.h"
#include "features/reports/gstr2b_check_model.h"

class QToolButton;
class QVBoxLayout;

namespace morvane {

class Gstr2bScreen : public QWidget {
 public:
  Gstr2bScreen(ProviderContainer& container, DateRange range, QWidget* parent = nullptr);

  const Gstr2bCheckModel& model() const { return model_; }
  void open();
  void share();

 private:
  void changed();
  void rebuild();

  ProviderContainer& container_;
  Gstr2bCheckModel model_;
  QToolButton* share_ = nullptr;
  QVBoxLayout* groups_ = nullptr;
  QWidget* body_ = nullptr;
};

// Puts the check over the stand-in of "/gstr2b" (its "from" and "to", today when absent).
void installGstr2bScreen(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
