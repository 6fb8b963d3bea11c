/*
 * Keeps the whole text in full_ and gives the base label only what fits, cutting again when the
 * text, size, font or style changes. The size hint measures full_ and not the shown text, so a cut
 * label still asks for the room to show everything.
 */
#include "core/ui/views/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace morvane {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  updateGeometry();
  elide();
}

// It may shrink to a few letters; its wish is the whole text on one line.
QSize ElidedLabel::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QStringLiteral("W…")), QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins m = contentsMargins();
  return {metrics.horizontalAdvance(full_) + m.left() + m.right() + 2 * margin() + 2,
          QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void ElidedLabel::elide() {
  const QString shown =
      QFontMetrics(font()).elidedText(full_, Qt::ElideRight, contentsRect().width() - 2 * margin());
  // An equal text is not set again, which spares a layout pass; elide also runs from resizeEvent,
  // which a layout pass can cause.
  if (shown != text()) setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace morvane
