// Counts the widgets given a parent anywhere in the application, or only inside one
// widget, while it lives, for tests that check what a change of the shown data costs in
// widgets.
#pragma once

#include <QApplication>
#include <QChildEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace morvane {

class WidgetsMade : public QObject {
 public:
  WidgetsMade() { qApp->installEventFilter(this); }
  // Counts only the widgets given a parent that is `under` or inside it.
  explicit WidgetsMade(QWidget* under) : under_(under) { qApp->installEventFilter(this); }
  ~WidgetsMade() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ChildAdded ||
        !static_cast<QChildEvent*>(event)->child()->isWidgetType())
      return false;
    if (!under_ || (watched->isWidgetType() &&
                    (watched == under_ || under_->isAncestorOf(static_cast<QWidget*>(watched)))))
      ++count;
    return false;
  }

 private:
  QPointer<QWidget> under_;
};

}  // namespace morvane
