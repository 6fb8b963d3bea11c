// Locale names and the unsupported-locale error; see locale_code.h.
#include "l10n/locale_code.h"

namespace morvane {
namespace {

// Compares the ranges directly, so the result does not depend on the C locale and the bytes of
// non-ASCII UTF-8 characters never count as letters.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string languageCodeOf(std::string_view locale) {
  std::string code;
  for (const char c : locale) {
    // The first other character ends the code: "en-IN" gives "en", while an empty name or "_IN"
    // gives an empty code.
    if (!isAsciiLetter(c)) break;
    code.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return code;
}

std::string localeText(std::string_view locale) {
  std::string text(locale);
  // Only the separator changes; letter case and a suffix such as ".UTF-8" stay as given.
  for (char& c : text) {
    if (c == '-') c = '_';
  }
  return text;
}

UnsupportedLocale::UnsupportedLocale(std::string_view locale)
    : MorvaneError("unsupported_locale",
                   "AppLocalizations.delegate failed to load unsupported locale \"" +
                       localeText(locale) +
                       "\". This is a fault of the text tables, not of your data: please "
                       "report it with a reproducible sample and the configuration of the "
                       "text-table generator that was used.",
                   {{"locale", localeText(locale)}}) {}

}  // namespace morvane
