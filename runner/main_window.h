// The one main window of the runner: 1280 x 800 of content below the App's menu bar, at
// least 420 x 600 (as narrow as a phone: the App's narrow layout serves it), centred on the
// screen it opens on. The App fills it with its pages and menu bar; fitContent then grows
// the window by the menu bar's height.
#pragma once

#include <QMainWindow>

namespace morvane {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr QSize kContentSize{1280, 800};
  static constexpr QSize kMinimumSize{420, 600};

  explicit MainWindow(QWidget* parent = nullptr);

  // Moves the window to the centre of its screen's available area.
  void centreOnScreen();
  // Sizes the window so that what lies below its menu bar is kContentSize, and centres it.
  void fitContent();
};

}  // namespace morvane
