/*
 * Holds at most one owed redraw for a hidden screen, however many requests come in, and pays it on
 * the screen's Show event.
 */
#include "core/ui/widgets/redraw_when_shown.h"

#include <QEvent>
#include <QWidget>

namespace morvane {

RedrawWhenShown::RedrawWhenShown(QWidget& screen, std::function<void()> redraw)
    : screen_(screen), redraw_(std::move(redraw)) {
  screen_.installEventFilter(this);
}

void RedrawWhenShown::request() {
  if (!screen_.isVisible()) {
    stale_ = true;
    return;
  }
  stale_ = false;
  redraw_();
}

bool RedrawWhenShown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &screen_ && event->type() == QEvent::Show && stale_) {
    // Cleared first, so that a mark set while redraw_ runs is kept.
    stale_ = false;
    redraw_();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace morvane
