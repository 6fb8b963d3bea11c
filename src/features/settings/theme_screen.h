// The theme page of this computer: six look cards drawn in the brightness now on screen, the
// theme mode's three segments and the text size controls. Every control takes effect at
// once through LookNotifier; the page redraws whenever the look settings change.
#pragma once

#include <QWidget>

#include "app/state/container.h"
#include "app/theme/look_settings.h"

class QLabel;
class QToolButton;
class QPushButton;
class QBoxLayout;

namespace morvane {

class SegmentedSwitch;
class FlowLayout;

class ThemeScreen : public QWidget {
 public:
  explicit ThemeScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void redraw();
  void placeSizeControls();

  ProviderContainer& container_;
  Subscription watch_;
  bool built_ = false;
  QWidget* cards_ = nullptr;
  SegmentedSwitch* modes_ = nullptr;
  QLabel* percent_ = nullptr;
  QToolButton* smaller_ = nullptr;
  QToolButton* bigger_ = nullptr;
  QPushButton* normal_ = nullptr;
  QWidget* sizeControls_ = nullptr;
  QBoxLayout* sizeRow_ = nullptr;
  QBoxLayout* sizeBelow_ = nullptr;
};

}  // namespace morvane
