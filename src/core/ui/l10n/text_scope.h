// The text scope: holds the table of the session's language for the widgets below its
// root, answers the toolkit's own texts from it, and re-labels the open screens when
// the language changes (every widget receives LanguageChange). The application frame
// makes one at its root; screens ask TextScope::of for their table.
#pragma once

#include <QObject>

#include <string>
#include <string_view>

#include "core/errors/morvane_error.h"
#include "l10n/app_localizations.h"

class QWidget;

namespace morvane {

class TableTranslator;

// A widget asked for its table but sits under no text scope: a programming error.
class MissingTextScope : public MorvaneError {
 public:
  MissingTextScope()
      : MorvaneError("missing_text_scope", "AppLocalizations asked outside any text scope") {}
};

class TextScope : public QObject {
  Q_OBJECT

 public:
  // Attaches the scope to root with the language's table; a code outside the five
  // shows English. The scope's translator serves Qt's own texts while it lives.
  TextScope(QWidget* root, std::string_view languageCode);
  ~TextScope() override;

  const AppLocalizations& texts() const { return texts_; }
  std::string languageCode() const { return texts_.localeCode(); }

  // Replaces the table at once and sends LanguageChange to every widget, so that open
  // screens re-label themselves; emits languageChanged afterwards.
  void setLanguage(std::string_view languageCode);

  // The nearest scope attached to the context or one of its parents; for a context under
  // none, the scope lent to a page being built, else the newest scope alive (the
  // application's language); null when no scope is alive.
  static const TextScope* find(const QObject* context);
  // The table of the scope find() gives; throws MissingTextScope when there is none.
  static const AppLocalizations& of(const QObject* context);
  // The table of the nearest scope, or English when there is none (the error box).
  static AppLocalizations ofOrEnglish(const QObject* context);

 signals:
  void languageChanged();

 private:
  AppLocalizations texts_;
  TableTranslator* translator_;  // a child of this scope
};

}  // namespace morvane
