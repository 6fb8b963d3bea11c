// The computer's language resolved to the five; see system_language.h.
#include "core/ui/l10n/system_language.h"

#include <QStringList>

#include <vector>

#include "l10n/supported_languages.h"

namespace morvane {

std::string systemLanguageCode(const QLocale& locale) {
  std::vector<std::string> preferred;
  for (const QString& name : locale.uiLanguages()) preferred.push_back(name.toStdString());
  return resolvePreferredLanguages(preferred);
}

}  // namespace morvane
