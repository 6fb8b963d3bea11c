// The one main window of the runner: 1280 x 800 of content, at least 800 x 600,
// centred on the screen it opens on. The App fills it with its pages and menu bar.
#pragma once

#include <QMainWindow>

namespace morvane {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr QSize kContentSize{1280, 800};
  static constexpr QSize kMinimumSize{800, 600};

  explicit MainWindow(QWidget* parent = nullptr);

  // Moves the window to the centre of its screen's available area.
  void centreOnScreen();
};

}  // namespace morvane
