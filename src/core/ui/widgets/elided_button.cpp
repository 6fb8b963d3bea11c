#include "core/ui/widgets/elided_button.h"

#include <QEvent>
#include <QFontMetrics>

#include "core/ui/l10n/literal_ampersand.h"

namespace morvane {

namespace {

// A layout may give the button less than its whole text, down to its least hint.
QSizePolicy shrinking() { return {QSizePolicy::Preferred, QSizePolicy::Fixed}; }

}  // namespace

ElidedButton::ElidedButton(const QString& text, QWidget* parent) : QPushButton(parent) {
  setSizePolicy(shrinking());
  setFullText(text);
}

ElidedButton::ElidedButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(parent) {
  setSizePolicy(shrinking());
  setIcon(icon);
  setFullText(text);
}

void ElidedButton::setFullText(const QString& text) {
  full_ = text;
  updateGeometry();
  elide();
}

void ElidedButton::setKeptRight(int pixels) {
  keptRight_ = pixels;
  updateGeometry();
  elide();
}

// The plain button's wish with the text it shows, less that text as the button measures
// it, and a pixel either side for the rounding between that measure and the text's advance.
int ElidedButton::chrome() const {
  return QPushButton::sizeHint().width() -
         fontMetrics().size(Qt::TextShowMnemonic, text()).width() + keptRight_ + 2;
}

QSize ElidedButton::sizeHint() const {
  return {chrome() + fontMetrics().horizontalAdvance(full_), QPushButton::sizeHint().height()};
}

QSize ElidedButton::minimumSizeHint() const {
  return {chrome() + fontMetrics().horizontalAdvance(QStringLiteral("W\u2026")),
          QPushButton::minimumSizeHint().height()};
}

void ElidedButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  elide();
}

void ElidedButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void ElidedButton::elide() {
  const int room = width() - chrome();
  // Qt measures the cut in fractions of a pixel; a text whose rounded width fits is whole.
  const QString shown = fontMetrics().horizontalAdvance(full_) <= room
                            ? full_
                            : fontMetrics().elidedText(full_, Qt::ElideRight, room);
  const QString label = literalAmpersands(shown);
  if (label != text()) setText(label);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace morvane
