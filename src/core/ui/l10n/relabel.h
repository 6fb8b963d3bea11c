// Keeps a widget's texts in the current language: the relabel function runs once at
// once and again whenever the widget receives LanguageChange, with the table of the
// widget's text scope. Screens call it for the texts they set from the table.
#pragma once

#include <functional>

#include "l10n/app_localizations.h"

class QWidget;

namespace morvane {

// The widget must already sit under a text scope (TextScope::of throws otherwise).
void relabelOnLanguageChange(QWidget* widget, std::function<void(const AppLocalizations&)> relabel);

// Runs `then` whenever the widget receives LanguageChange under a text scope (not at once),
// for a part that rebuilds itself with its texts.
void onLanguageChange(QWidget* widget, std::function<void()> then);

}  // namespace morvane
