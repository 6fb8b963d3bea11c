// The table lookup by locale, its refusal of other languages, and the resolution of
// requested and preferred languages to the five (English when none fits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "l10n/locale_code.h"
#include "l10n/supported_languages.h"

namespace morvane {
namespace {

// Pins how a locale string becomes one of the five languages, along two paths that treat a misfit
// differently. lookupAppLocalizations returns a table of texts or throws UnsupportedLocale, while
// resolveLanguageCode and resolvePreferredLanguages answer "en" for the misfits tried here, a code
// the lookup accepts. The order of the code list and that of the picker are fixed here as well.
TEST(LookupAppLocalizations, GivesTheTableOfTheLanguageIgnoringScriptAndCountry) {
  struct Case {
    const char* locale;
    const char* code;
    const char* cancel;
  };
  // Only the part before the first separator counts: mr-IN gives mr, hi_Deva_IN gives hi, and the
  // encoding in hi_IN.UTF-8 is dropped too.
  const Case cases[] = {
      {"hi", "hi", "रद्द करें"},       {"hi_IN", "hi", "रद्द करें"},      {"en_IN", "en", "Cancel"},
      {"en", "en", "Cancel"},       {"mr-IN", "mr", "रद्द करा"},     {"gu", "gu", "રદ કરો"},
      {"bn_BD", "bn", "বাতিল করুন"}, {"hi_Deva_IN", "hi", "रद्द करें"}, {"hi_IN.UTF-8", "hi", "रद्द करें"},
  };
  for (const Case& c : cases) {
    const AppLocalizations table = lookupAppLocalizations(c.locale);
    EXPECT_EQ(table.localeCode(), c.code) << c.locale;
    EXPECT_EQ(table.cancel(), c.cancel) << c.locale;
  }
  EXPECT_EQ(lookupAppLocalizations("hi").save(), AppLocalizationsHi().save());
}

TEST(LookupAppLocalizations, RefusesAnotherLanguageNamingTheLocale) {
  struct Case {
    const char* locale;
    const char* begins;
  };
  const Case cases[] = {
      {"fr", "AppLocalizations.delegate failed to load unsupported locale \"fr\". "},
      {"fr-FR", "AppLocalizations.delegate failed to load unsupported locale \"fr_FR\". "},
      {"ta_IN", "AppLocalizations.delegate failed to load unsupported locale \"ta_IN\". "},
      {"", "AppLocalizations.delegate failed to load unsupported locale \"\". "},
  };
  for (const Case& c : cases) {
    try {
      lookupAppLocalizations(c.locale);
      // Reached only when nothing was thrown; without it a lookup that accepted "fr" would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.locale;
    } catch (const UnsupportedLocale& e) {
      const std::string message = e.what();
      // rfind with start 0 can match only at the beginning, so this is a prefix test. For "fr-FR"
      // the prefix holds "fr_FR": the message writes the locale with an underscore.
      EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
      EXPECT_GT(message.size(), std::string(c.begins).size()) << "a second sentence follows";
      EXPECT_EQ(e.code(), "unsupported_locale");
    }
  }
}

TEST(SupportedLanguages, ListsTheFiveCodesAndThePickerInTheirOwnOrders) {
  EXPECT_EQ(
      std::vector<std::string_view>(kSupportedLanguageCodes.begin(), kSupportedLanguageCodes.end()),
      (std::vector<std::string_view>{"bn", "en", "gu", "hi", "mr"}));
  std::vector<std::string_view> picker;
  for (const LanguageChoice& choice : kLanguagePicker) picker.push_back(choice.code);
  EXPECT_EQ(picker, (std::vector<std::string_view>{"en", "hi", "mr", "gu", "bn"}));
  // Index 4 is the last picker entry, bn, whose name is written in its own script.
  EXPECT_EQ(kLanguagePicker[4].name, "বাংলা");
}

TEST(ResolveLanguageCode, GivesEnglishForALanguageOutsideTheFive) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // "MR" shows that case is ignored. The empty string gives "en" here, although
  // lookupAppLocalizations throws for it.
  const Case cases[] = {{"hi_IN", "hi"}, {"bn", "bn"}, {"MR", "mr"}, {"fr_FR", "en"},
                        {"ta", "en"},    {"", "en"},   {"C", "en"}};
  for (const Case& c : cases) EXPECT_EQ(resolveLanguageCode(c.locale), c.code) << c.locale;
  EXPECT_TRUE(isSupportedLanguage("hi_IN"));
  EXPECT_FALSE(isSupportedLanguage("ta"));
}

TEST(ResolvePreferredLanguages, TakesTheFirstSupportedElseEnglish) {
  using List = std::vector<std::string>;
  // fr-FR is skipped and gu-IN fits, so hi-IN has no say: the order of the list decides.
  EXPECT_EQ(resolvePreferredLanguages(List{"fr-FR", "gu-IN", "hi-IN"}), "gu");
  EXPECT_EQ(resolvePreferredLanguages(List{"fr_FR"}), "en");
  EXPECT_EQ(resolvePreferredLanguages(List{"de-DE", "fr"}), "en");
  EXPECT_EQ(resolvePreferredLanguages(List{}), "en");
}

}  // namespace
}  // namespace morvane
