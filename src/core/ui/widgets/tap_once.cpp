/*
 * Filters a widget's mouse events with one flag, set by a double click and spent by the release
 * that follows it.
 */
#include "core/ui/widgets/tap_once.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace morvane {
namespace {

class DoubleClickRelease : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        endsDoubleClick_ = true;
        return false;
      case QEvent::MouseButtonRelease:
        if (!endsDoubleClick_) return false;
        endsDoubleClick_ = false;
        return true;
      // A new press clears the flag, so a double click whose release never arrived here does not
      // swallow the next tap.
      case QEvent::MouseButtonPress:
        endsDoubleClick_ = false;
        return false;
      default:
        return false;
    }
  }

 private:
  bool endsDoubleClick_ = false;
};

}  // namespace

void tapOncePerDoubleClick(QWidget* widget) {
  widget->installEventFilter(new DoubleClickRelease(widget));
}

}  // namespace morvane
