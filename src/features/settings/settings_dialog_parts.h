// Parts the settings pages' dialogs share: a scrolling body under the dialog's header
// (core/ui/widgets/down_scroll_area.h), the Cancel / Save row (Save left out when the dialog has no
// save) and a question with Cancel and a confirming button.
#pragma once

#include <QString>

#include <functional>

#include "core/ui/widgets/down_scroll_area.h"
#include "l10n/app_localizations.h"

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace morvane {

// Cancel rejects the dialog; Save (when onSave is set) calls onSave. Answers Save or null.
QPushButton* addCancelAndSave(QDialog* dialog, QVBoxLayout* column, const AppLocalizations& texts,
                              std::function<void()> onSave);

// A question opened with open() over parent: the text, Cancel and the confirming button
// (its key and label). onConfirmed runs once the confirming button closed it.
QDialog* askToConfirm(QWidget* parent, const QString& key, const QString& title,
                      const QString& text, const QString& confirmKey, const QString& confirmLabel,
                      const AppLocalizations& texts, std::function<void()> onConfirmed);

}  // namespace morvane
