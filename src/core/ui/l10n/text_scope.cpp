// The text scope; see text_scope.h.
#include "core/ui/l10n/text_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "core/ui/l10n/lent_text_scope.h"
#include "core/ui/l10n/table_translator.h"
#include "l10n/supported_languages.h"

namespace morvane {
namespace {

// The scopes alive, oldest first. The application holds one language for all of its
// windows, so a widget under no scope (a dialog parented above the frame's root, a part
// taken out of its page and not yet deleted) reads the newest scope's table. Scopes are
// made and destroyed on the UI thread only.
std::vector<const TextScope*>& liveScopes() {
  static std::vector<const TextScope*> scopes;
  return scopes;
}

}  // namespace

TextScope::TextScope(QWidget* root, std::string_view languageCode)
    : QObject(root),
      texts_(lookupAppLocalizations(resolveLanguageCode(languageCode))),
      translator_(new TableTranslator(*this)) {
  QCoreApplication::installTranslator(translator_);
  liveScopes().push_back(this);
}

TextScope::~TextScope() {
  auto& scopes = liveScopes();
  scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
  QCoreApplication::removeTranslator(translator_);
}

void TextScope::setLanguage(std::string_view languageCode) {
  texts_ = lookupAppLocalizations(resolveLanguageCode(languageCode));
  // The application passes it on to every window, and each widget to its children.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  emit languageChanged();
}

const TextScope* TextScope::find(const QObject* context) {
  for (const QObject* at = context; at; at = at->parent()) {
    if (const auto* scope = qobject_cast<const TextScope*>(at)) return scope;
    if (const auto* scope = at->findChild<TextScope*>(QString(), Qt::FindDirectChildrenOnly)) {
      return scope;
    }
  }
  // A page being built finds the scope lent to it.
  if (const TextScope* lent = LentTextScope::current()) return lent;
  // Anything else outside the tree reads the application's language.
  const auto& scopes = liveScopes();
  return scopes.empty() ? nullptr : scopes.back();
}

const AppLocalizations& TextScope::of(const QObject* context) {
  const TextScope* scope = find(context);
  if (!scope) throw MissingTextScope();
  return scope->texts();
}

AppLocalizations TextScope::ofOrEnglish(const QObject* context) {
  const TextScope* scope = find(context);
  return scope ? scope->texts() : lookupAppLocalizations("en");
}

}  // namespace morvane
