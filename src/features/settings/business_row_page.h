// The start of the settings pages that edit a working copy of the business row: a
// spinner until the row has a value, then load(row) once, after which the page shows what
// load put in place and follows the row no further. A page is built before the frame
// takes it, so loading also waits until the page sits under a text scope.
#pragma once

#include <QWidget>

#include "app/state/container.h"
#include "data/local/tables.h"

class QStackedLayout;

namespace morvane {

class BusinessRowPage : public QWidget {
 public:
  explicit BusinessRowPage(ProviderContainer& container, QWidget* parent = nullptr);

  bool loaded() const { return loaded_; }

 protected:
  // Builds the page's content from the row; called once. Derived constructors call start().
  virtual QWidget* load(const BusinessData& row) = 0;
  void start();
  void showEvent(QShowEvent* event) override;

  ProviderContainer& container_;

 private:
  void loadWhenReady();

  Subscription businessWatch_;
  QStackedLayout* stack_;
  bool loaded_ = false;
};

}  // namespace morvane
