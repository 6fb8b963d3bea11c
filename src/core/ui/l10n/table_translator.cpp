// The toolkit texts answered from our tables; see table_translator.h.
#include "core/ui/l10n/table_translator.h"

#include <cstring>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

using PlainText = std::string (AppLocalizations::*)() const;

struct ToolkitText {
  const char* context;
  const char* source;  // Qt's own English text, mnemonic included
  PlainText text;
};

// The standard dialog buttons (QDialogButtonBox, QMessageBox) and the context menu of
// the text fields (QLineEdit; QTextEdit and QPlainTextEdit through QWidgetTextControl).
constexpr ToolkitText kToolkitTexts[] = {
    {"QPlatformTheme", "OK", &AppLocalizations::qtOk},
    {"QPlatformTheme", "Cancel", &AppLocalizations::cancel},
    {"QPlatformTheme", "&Yes", &AppLocalizations::qtYes},
    {"QPlatformTheme", "&No", &AppLocalizations::qtNo},
    {"QPlatformTheme", "Close", &AppLocalizations::close},
    {"QPlatformTheme", "Save", &AppLocalizations::save},
    {"QPlatformTheme", "Open", &AppLocalizations::qtOpen},
    {"QPlatformTheme", "Apply", &AppLocalizations::apply},
    {"QPlatformTheme", "Discard", &AppLocalizations::qtDiscard},
    {"QLineEdit", "&Undo", &AppLocalizations::qtUndo},
    {"QLineEdit", "&Redo", &AppLocalizations::qtRedo},
    {"QLineEdit", "Cu&t", &AppLocalizations::qtCut},
    {"QLineEdit", "&Copy", &AppLocalizations::qtCopy},
    {"QLineEdit", "&Paste", &AppLocalizations::qtPaste},
    {"QLineEdit", "Delete", &AppLocalizations::delete_},
    {"QLineEdit", "Select All", &AppLocalizations::selectAll},
    {"QWidgetTextControl", "&Undo", &AppLocalizations::qtUndo},
    {"QWidgetTextControl", "&Redo", &AppLocalizations::qtRedo},
    {"QWidgetTextControl", "Cu&t", &AppLocalizations::qtCut},
    {"QWidgetTextControl", "&Copy", &AppLocalizations::qtCopy},
    {"QWidgetTextControl", "&Paste", &AppLocalizations::qtPaste},
    {"QWidgetTextControl", "Delete", &AppLocalizations::delete_},
    {"QWidgetTextControl", "Select All", &AppLocalizations::selectAll},
};

}  // namespace

TableTranslator::TableTranslator(TextScope& scope) : QTranslator(&scope), scope_(scope) {}

QString TableTranslator::translate(const char* context, const char* sourceText,
                                   const char* /*disambiguation*/, int /*n*/) const {
  // In English Qt's own texts stand, with their mnemonics ("&Yes" is Alt+Y).
  if (!context || !sourceText || scope_.languageCode() == "en") return {};
  for (const ToolkitText& t : kToolkitTexts) {
    if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0) {
      return QString::fromStdString((scope_.texts().*t.text)());
    }
  }
  return {};
}

}  // namespace morvane
