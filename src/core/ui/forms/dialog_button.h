// The buttons of the shared dialogs and pickers: a push button under its element key
// that never becomes the dialog's default, so Enter in a field does not close the
// dialog, in one of the theme's button looks ("text", "chip"; none for a filled button).
#pragma once

#include <QString>
#include <QStyle>

#include <string>

class QPushButton;
class QWidget;

namespace morvane {

QPushButton* dialogButton(QWidget* parent, const QString& key, const QString& text,
                          const char* variant = nullptr);

// A dialog button that carries one of the style's standard icons before its text.
QPushButton* actionButton(QWidget* parent, const QString& key, const std::string& text,
                          QStyle::StandardPixmap icon, const char* variant);

}  // namespace morvane
