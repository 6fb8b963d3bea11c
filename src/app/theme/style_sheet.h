// Applies a theme to the widgets: the QPalette of its colour roles and the one style
// sheet of its widget styles, with text sizes multiplied by the text scale. The shared
// widgets pick their style through these properties:
//   QPushButton[variant="outlined" | "text" | "fab" | "chip" | "segment"] (default filled),
//   QToolButton[variant="chip"] (a chip that opens a menu; filled when chosen)
//   QFrame[card="true"], QFrame[messageBar="true"], QWidget#top-bar, QWidget#tab-bar,
//   QWidget#side-menu, QLabel[textStyle="headlineSmall" | "titleLarge" | "titleMedium"],
//   QLabel[textRole="error"] (the error colour), QLabel[pinDot="filled" | "empty"],
//   QLabel[emojiIcon="true"] (a page's emoji icon, in the colour emoji face)
// Letter spacing cannot be set by a style sheet: textFont gives the full font of a style.
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

#include "app/theme/app_theme.h"

class QApplication;
class QWidget;

namespace morvane {

QPalette paletteFor(const AppTheme& theme);
QString styleSheetFor(const AppTheme& theme, double textScale);
QFont textFont(const TextStyle& style, double textScale, QFont font = QFont());

// Sets the palette, the style sheet and the default font size on a widget tree (whose root
// then paints the page background), or on the whole application.
void applyTheme(QWidget& root, const AppTheme& theme, double textScale);
void applyTheme(QApplication& app, const AppTheme& theme, double textScale);

}  // namespace morvane
