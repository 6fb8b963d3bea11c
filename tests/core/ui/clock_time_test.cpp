// The time of day on screens: the 12-hour clock with the digits 0 to 9 and the
// language's words for before and after noon, never Qt's "PM".
#include "core/ui/format/clock_time.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

TEST(ClockTime, TwelveHourClockInThePersonsLanguageWithPlainDigits) {
  struct Case {
    const char* language;
    QTime time;
    const char* shown;
  };
  const Case cases[] = {
      {"en", QTime(0, 5), "12:05 AM"},      {"en", QTime(11, 59), "11:59 AM"},
      {"en", QTime(12, 0), "12:00 PM"},     {"en", QTime(14, 35), "2:35 PM"},
      {"hi", QTime(14, 35), "2:35 अपराह्न"}, {"mr", QTime(9, 5), "9:05 म.पू."},
      {"gu", QTime(23, 0), "11:00 અપરાહ્ન"}, {"bn", QTime(14, 35), "2:35 অপরাহ্ণ"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clockTime(c.time, lookupAppLocalizations(c.language)).toStdString(), c.shown)
        << c.language << " " << c.time.toString().toStdString();
}

}  // namespace
}  // namespace morvane
