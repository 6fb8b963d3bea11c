/*
 * Sizes and centres the main window, first for the bare content and again once the App's menu bar
 * is known.
 */
#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace morvane {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("main-window"));
  setWindowTitle(QStringLiteral("Morvane"));
  setMinimumSize(kMinimumSize);
  resize(kContentSize);
  centreOnScreen();
}

void MainWindow::fitContent() {
  const QWidget* bar = menuWidget();
  // Asks isHidden rather than isVisible, because before the window is shown no child counts as
  // visible.
  const int barHeight = bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
  resize(kContentSize + QSize(0, barHeight));
  centreOnScreen();
}

void MainWindow::centreOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // With no screen, the window stays where it is.
  if (screen == nullptr) return;
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

}  // namespace morvane
