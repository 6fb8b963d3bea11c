// Only a plain Enter (or the keypad's) on the focused button itself: a key that reaches a
// button's parents after the button let it go, or Enter held with a modifier, is left alone.
#include "core/ui/forms/enter_presses_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace morvane {

EnterPressesButtons::EnterPressesButtons(QObject* parent) : QObject(parent) {
  if (qApp) qApp->installEventFilter(this);
}

EnterPressesButtons::~EnterPressesButtons() {
  if (qApp) qApp->removeEventFilter(this);
}

bool EnterPressesButtons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
  if (!key->isAutoRepeat()) button->click();
  return true;
}

}  // namespace morvane
