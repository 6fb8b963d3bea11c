/*
 * Compares before it sets, so repeated refreshes with the same value leave a control alone, and a
 * null control is skipped. A text refused because its edit box has the focus is dropped, not kept
 * for later.
 */
#include "core/ui/widgets/shown_values.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace morvane {

void showText(QLineEdit* box, const QString& text) {
  if (box && !box->hasFocus() && box->text() != text) box->setText(text);
}

void showText(QPlainTextEdit* box, const QString& text) {
  if (box && !box->hasFocus() && box->toPlainText() != text) box->setPlainText(text);
}

void showText(QLabel* label, const QString& text) {
  if (label && label->text() != text) label->setText(text);
}

void showText(QAbstractButton* button, const QString& text) {
  if (button && button->text() != text) button->setText(text);
}

void showChecked(QAbstractButton* button, bool checked) {
  if (!button || button->isChecked() == checked) return;
  // Lasts until the function returns, so the button's signals work again afterwards.
  const QSignalBlocker quiet(button);
  button->setChecked(checked);
}

}  // namespace morvane
