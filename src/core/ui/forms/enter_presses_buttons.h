// Enter and Return press the button that holds the keyboard focus, anywhere in the
// application: Qt presses a push button on Enter only when it is a dialog's default, and
// Space alone elsewhere, so a person going through a page with Tab could not press what
// they reached. Installed once on the application (the shell does it).
#pragma once

#include <QObject>

namespace morvane {

class EnterPressesButtons : public QObject {
 public:
  // Watches the application's key presses while it lives.
  explicit EnterPressesButtons(QObject* parent = nullptr);
  ~EnterPressesButtons() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morvane
