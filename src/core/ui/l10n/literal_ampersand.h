// Buttons, menus, tabs and group titles read "&" as the mark of a keyboard mnemonic and
// show the next letter underlined. A text from the tables that means "&" itself ("Cash &
// Bank") goes through literalAmpersands before it reaches such a widget.
#pragma once

#include <QString>

#include <string>

namespace morvane {

inline QString literalAmpersands(const QString& text) {
  QString escaped = text;
  return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

inline QString literalAmpersands(const std::string& text) {
  return literalAmpersands(QString::fromStdString(text));
}

}  // namespace morvane
