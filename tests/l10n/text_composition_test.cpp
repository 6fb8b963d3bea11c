// Plural choice and message composition, on a small catalogue of its own whose keys
// have the shapes that matter: a zero form in some languages and a single text in
// others, arguments in another order, and whole numbers.
#include <gtest/gtest.h>

#include <string>

#include "l10n_fixture/app_localizations.h"

namespace morvane::l10n_fixture {
namespace {

TEST(PluralMessage, ChoosesZeroOneAndOtherTheSameWayInEveryLanguage) {
  struct Case {
    const char* code;
    const char* zero;
    const char* one;
    const char* two;
  };
  const Case cases[] = {
      {"en", "No visits", "1 visit", "2 visits"},        // zero form
      {"hi", "0 बार आए", "1 बार आए", "2 बार आए"},        // one text with the count
      {"mr", "0 भेटी", "1 भेट", "2 भेटी"},                  // no zero form: 0 takes other
      {"gu", "કોઈ મુલાકાત નહીં", "1 મુલાકાત", "2 મુલાકાત"},  // zero form
      {"bn", "0 বার", "1 বার", "2 বার"},
  };
  for (const Case& c : cases) {
    const AppLocalizations table = lookupAppLocalizations(c.code);
    EXPECT_EQ(table.visitsCount(0), c.zero) << c.code;
    EXPECT_EQ(table.visitsCount(1), c.one) << c.code;
    EXPECT_EQ(table.visitsCount(2), c.two) << c.code;
  }
}

TEST(PluralMessage, ANegativeCountTakesTheOtherForm) {
  EXPECT_EQ(AppLocalizationsEn().visitsCount(-1), "-1 visits");
  EXPECT_EQ(AppLocalizationsMr().visitsCount(-1), "-1 भेटी");
}

TEST(PluralMessage, TheNamedCountChoosesAmongSeveralWholeNumbers) {
  EXPECT_EQ(AppLocalizationsEn().visitsAt("Pune", 30, 1), "1 visit to Pune in 30 days");
  EXPECT_EQ(AppLocalizationsEn().visitsAt("Pune", 1, 3), "3 visits to Pune in 1 days");
  EXPECT_EQ(AppLocalizationsHi().visitsAt("पुणे", 30, 1), "30 दिन में पुणे 1 बार");
}

TEST(Message, FillsArgumentsAtTheirPlacesInEachLanguage) {
  EXPECT_EQ(AppLocalizationsEn().visitorCame("Asha", "Pune"), "Asha came to Pune");
  EXPECT_EQ(AppLocalizationsHi().visitorCame("आशा", "पुणे"), "पुणे में आशा आए");
  EXPECT_EQ(AppLocalizationsBn().visitorCame("আশা", "পুনে"), "আশা পুনে-এ এসেছেন");
}

TEST(Message, InsertsAnEmptyTextUnchanged) {
  EXPECT_EQ(AppLocalizationsEn().visitorCame("", "Pune"), " came to Pune");
  EXPECT_EQ(AppLocalizationsHi().visitorCame("आशा", ""), " में आशा आए");
}

TEST(Message, WritesWholeNumbersAsPlainDigits) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {{1500, "1500 left"},
                        {-3, "-3 left"},
                        {0, "0 left"},
                        {INT64_MIN, "-9223372036854775808 left"}};
  for (const Case& c : cases) EXPECT_EQ(AppLocalizationsEn().stockLeft(c.value), c.text);
  EXPECT_EQ(AppLocalizationsHi().stockLeft(1500), "1500 बाकी");
}

TEST(PlainText, AKeywordKeyGetsATrailingUnderscoreAndDoubledBracesAreBraces) {
  EXPECT_EQ(AppLocalizationsEn().delete_(), "Delete {all}");
  EXPECT_EQ(AppLocalizationsGu().delete_(), "હટાવો {all}");
}

}  // namespace
}  // namespace morvane::l10n_fixture
