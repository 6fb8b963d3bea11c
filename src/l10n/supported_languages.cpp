// Language resolution against the five supported codes; see supported_languages.h.
#include "l10n/supported_languages.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/locale_code.h"

namespace morvane {

bool isSupportedLanguage(std::string_view locale) {
  const std::string code = languageCodeOf(locale);
  // The whole code has to match: "hi_IN" is looked up as "hi" and found, but "hin" stays "hin" and
  // is not.
  return std::find(kSupportedLanguageCodes.begin(), kSupportedLanguageCodes.end(), code) !=
         kSupportedLanguageCodes.end();
}

std::string resolveLanguageCode(std::string_view locale) {
  return isSupportedLanguage(locale) ? languageCodeOf(locale) : std::string("en");
}

std::string resolvePreferredLanguages(std::span<const std::string> preferred) {
  // The order decides: "fr_FR", "hi_IN", "en" gives "hi", because French is passed over and the
  // search stops there. An empty list gives "en".
  for (const std::string& locale : preferred) {
    if (isSupportedLanguage(locale)) return languageCodeOf(locale);
  }
  return "en";
}

}  // namespace morvane
