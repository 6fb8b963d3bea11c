// Parts the numbering page's dialogs share: a scrolling body under the dialog's header
// and the Cancel / Save row (Save left out when the dialog has no save).
#pragma once

#include <functional>

#include "l10n/app_localizations.h"

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace morvane {

// The widget to fill; the scroll area holding it takes the column's spare height.
QWidget* addScrollingBody(QWidget* dialog, QVBoxLayout* column);
// Cancel rejects the dialog; Save (when onSave is set) calls onSave. Answers Save or null.
QPushButton* addCancelAndSave(QDialog* dialog, QVBoxLayout* column, const AppLocalizations& texts,
                              std::function<void()> onSave);

}  // namespace morvane
