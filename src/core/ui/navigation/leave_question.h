// The question put before typed work would be thrown away (a page left, the program
// quit): a title, one line of what would be lost, "Keep editing" and the button that goes
// on. The dialog is opened, never run in a loop of its own; `go` runs only when the person
// chose to go on and the context is still there.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace morvane {

struct LeaveQuestion {
  QString key;  // the dialog's element key; its buttons are key + "-keep" and "-go"
  QString title;
  QString body;
  QString goLabel;
};

QDialog* askBeforeLeaving(QWidget* context, const LeaveQuestion& question,
                          std::function<void()> go);

}  // namespace morvane
