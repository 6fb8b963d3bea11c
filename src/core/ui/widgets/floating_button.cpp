/*
 * Keeps a button at a computed place over its parent without a layout. The constructor watches the
 * parent's events, and a resize or show of the parent, like each setter here, leads to
 * reposition(), which works out size and place afresh.
 */
#include "core/ui/widgets/floating_button.h"

#include <QEvent>

namespace morvane {

namespace {
constexpr int kGap = 16;
}

FloatingButton::FloatingButton(const QIcon& icon, const QString& label, QWidget* parent)
    : QPushButton(icon, label, parent) {
  setProperty("variant", QStringLiteral("fab"));
  setCursor(Qt::PointingHandCursor);
  if (parent) parent->installEventFilter(this);
  reposition();
  raise();
}

void FloatingButton::setPlace(Place place) {
  place_ = place;
  reposition();
}

void FloatingButton::setBottomMargin(int margin) {
  bottomMargin_ = margin;
  reposition();
}

bool FloatingButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    reposition();
  return QPushButton::eventFilter(watched, event);
}

void FloatingButton::reposition() {
  QWidget* p = parentWidget();
  if (!p) return;
  adjustSize();
  // A short label still gets a face of at least 56 by 56.
  const QSize size = sizeHint().expandedTo(QSize(56, 56));
  resize(size);
  // In a parent of 400 by 800, a button of 120 by 56 lands at y 728, and at x 264 at the end or
  // 140 in the centre.
  const int y = p->height() - size.height() - kGap - bottomMargin_;
  const int x = place_ == Place::bottomCentre ? (p->width() - size.width()) / 2
                                              : p->width() - size.width() - kGap;
  move(x, y);
  // Siblings added since the last call would otherwise lie on top.
  raise();
}

}  // namespace morvane
