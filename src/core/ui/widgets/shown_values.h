// Showing a value in a control that may be in the person's hands: nothing is set when the
// control already shows it (so its cursor and selection stay), a text box the person is in
// keeps what they type, and a switch set this way fires no signal, so it never reads as
// the person's own choice. UI thread only.
#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morvane {

// Sets the text unless the box has the focus or shows it already.
void showText(QLineEdit* box, const QString& text);
void showText(QPlainTextEdit* box, const QString& text);
void showText(QLabel* label, const QString& text);
void showText(QAbstractButton* button, const QString& text);
// Ticks or clears the switch without its signals, when it differs.
void showChecked(QAbstractButton* button, bool checked);

}  // namespace morvane
