// Counts the widgets given a parent anywhere in the application while it lives, for tests
// that check what a change of the shown data costs in widgets.
#pragma once

#include <QApplication>
#include <QChildEvent>
#include <QObject>

namespace morvane {

class WidgetsMade : public QObject {
 public:
  WidgetsMade() { qApp->installEventFilter(this); }
  ~WidgetsMade() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent*>(event)->child()->isWidgetType())
      ++count;
    return false;
  }
};

}  // namespace morvane
