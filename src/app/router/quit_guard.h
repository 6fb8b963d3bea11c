// Quitting asks first when typed work would be lost: the main window's close is held back
// while the page in view asks before leaving (a product form, bulk edit, party prices) and
// while open bill tabs hold typed work; the window closes once the person chose to quit.
// Installed once on the main window by the start of the App.
#pragma once

#include <QObject>
#include <QPointer>

#include "app/state/container.h"

class QWidget;

namespace morvane {

class QuitGuard : public QObject {
 public:
  QuitGuard(QWidget& window, ProviderContainer& container);

  // The open bill tabs that hold typed work.
  static int unsavedBills(ProviderContainer& container);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void askAboutBills();
  void closeNow();

  QPointer<QWidget> window_;
  ProviderContainer& container_;
  bool closing_ = false;
};

void installQuitGuard(QWidget& window, ProviderContainer& container);

}  // namespace morvane
