/*
 * Turns a mouse release inside a widget into a call of a stored function, for a framed column and
 * for a bare area alike. Both let the base class handle the release before they run the function.
 * Card's can be set or replaced later, while TapArea takes its own at construction.
 */
#include "core/ui/widgets/card.h"

#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/widgets/tap_once.h"

namespace morvane {

Card::Card(QWidget* parent) : QFrame(parent) {
  setProperty("card", true);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 12, 16, 12);
  column_->setSpacing(4);
  tapOncePerDoubleClick(this);
}

void Card::setTone(const char* tone) {
  setProperty("tone", QString::fromLatin1(tone));
  // Style sheet rules that select on a property are matched at polish, so a tone changed later
  // shows only after this round.
  style()->unpolish(this);
  style()->polish(this);
}

// An empty function turns the tap off and brings the arrow cursor back.
void Card::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// A tap is a release inside the card, so a press that slides off does nothing.
void Card::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

TapArea::TapArea(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  tapOncePerDoubleClick(this);
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

}  // namespace morvane
