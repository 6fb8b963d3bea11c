// The gate around the router's pages: while a business is open but not yet ready it
// shows a spinner, when the bootstrap failed an error view with "Try again" (run it
// again) and "Your businesses" (close the business and go back to the list), and the
// pages once the business is ready. With no business open the pages pass unchanged.
#pragma once

#include <QWidget>

#include "app/state/container.h"

class QStackedLayout;

namespace morvane {

class BootstrapGate : public QWidget {
 public:
  BootstrapGate(ProviderContainer& container, QWidget* pages, QWidget* parent = nullptr);

  enum class Shown { pages, spinner, error };
  Shown shown() const { return shown_; }

 private:
  void update();

  ProviderContainer& container_;
  QStackedLayout* stack_;
  QWidget* pages_;
  QWidget* spinner_;
  QWidget* error_ = nullptr;
  Shown shown_ = Shown::pages;
  bool watching_ = false;
  Subscription businessWatch_;
  Subscription bootstrapWatch_;
};

}  // namespace morvane
