// The time of day on screens: the 12-hour clock with the digits 0 to 9 and the
// language's words for before and after noon, never Qt's "PM".
#include "core/ui/format/clock_time.h"

#include <gtest/gtest.h>

#include "core/ui/format/medium_date.h"
#include "features/reports/sales_workbook.h"
#include "l10n/app_localizations.h"

#include <cstdlib>
#include <ctime>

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

// The computer's clock set to another zone for one test; the tests' own zone after it.
class ComputerZone {
 public:
  explicit ComputerZone(const char* zone) { set(zone); }
  ~ComputerZone() { set("Asia/Kolkata"); }

 private:
  static void set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
};

// A stamp names the moment on the business's clock, as the bill dates are, whatever zone
// the computer is set to: 20:28 UTC on 29 December is already 30 December in India.
TEST(BusinessClock, StampsShowIndiasTimeOnAComputerSetToAnotherZone) {
  const std::int64_t ms = 1798576080000;  // 2026-12-29T20:28:00Z
  for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata"}) {
    SCOPED_TRACE(zone);
    const ComputerZone computer(zone);
    EXPECT_EQ(mediumDateTime(DateTime::fromUnixMillis(ms), lookupAppLocalizations("en")),
              "Dec 30, 2026 1:58 AM");
    EXPECT_EQ(madeOnLine(ms), "Made on 30/12/2026 at 1:58 am");
  }
}

}  // namespace
}  // namespace morvane
