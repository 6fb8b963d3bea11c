// Business dates and times of day are Indian whatever the computer's zone; DateTime's
// text forms follow the computer's zone.
#include "core/time/business_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/time/civil.h"
#include "core/time/date_time.h"
#include "core/time/local_time.h"

namespace morvane {
namespace {

// Sets TZ for one test and puts the old value back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The old value is copied before setenv(), which may invalidate the pointer from getenv().
    const char* old = std::getenv("TZ");
    if (old) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again. The zone applies to the whole process, so it must be
    // restored before another test relies on it.
    tzset();
  }
  ~ZoneScope() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      // A variable that was not set is removed again, as an empty TZ is not the same as none.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// Counts the seconds from civil days without the C library's local time functions, so the instant
// is the same under every ZoneScope.
DateTime utc(int y, int mo, int d, int h, int mi, int s) {
  return DateTime(civil::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

// India is 5:30 ahead of UTC, so 18:30:00 UTC is midnight there and one second earlier is still 31
// March. Times of day drop the seconds: 23:59:59 shows as 23:59.
TEST(BusinessDate, TheFinancialYearTurnsAtMidnightInIndiaInEveryZone) {
  for (const char* zone : {"Asia/Kolkata", "America/New_York", "UTC", "Pacific/Kiritimati"}) {
    ZoneScope scope(zone);
    EXPECT_EQ(BusinessDate::of(utc(2025, 3, 31, 18, 29, 59)), "2025-03-31") << zone;
    EXPECT_EQ(BusinessDate::of(utc(2025, 3, 31, 18, 30, 0)), "2025-04-01") << zone;
    EXPECT_EQ(BusinessDate::timeOf(utc(2025, 3, 31, 18, 30, 0)), "00:00") << zone;
    EXPECT_EQ(BusinessDate::timeOf(utc(2025, 3, 31, 18, 29, 59)), "23:59") << zone;
    EXPECT_EQ(BusinessDate::timeOf(utc(2025, 1, 1, 3, 35, 0)), "09:05") << zone;
  }
}

TEST(BusinessDate, HandlesLeapDaysCenturiesAndInstantsBefore1970) {
  EXPECT_EQ(BusinessDate::of(utc(2024, 2, 29, 12, 0, 0)), "2024-02-29");
  // 20:00 UTC is 01:30 the next day in India. 2000 is a leap year and gives 29 February; 1900 is
  // not and goes on to 1 March.
  EXPECT_EQ(BusinessDate::of(utc(2000, 2, 28, 20, 0, 0)), "2000-02-29");
  EXPECT_EQ(BusinessDate::of(utc(1900, 2, 28, 20, 0, 0)), "1900-03-01");
  // -19800 s is exactly Indian midnight on 1 January 1970. One second earlier must fall on the
  // previous day, so the division has to round down, not towards zero.
  EXPECT_EQ(BusinessDate::of(DateTime(-19801)), "1969-12-31");
  EXPECT_EQ(BusinessDate::of(DateTime(-19800)), "1970-01-01");
  EXPECT_EQ(BusinessDate::timeOf(DateTime(-19801)), "23:59");
  EXPECT_EQ(BusinessDate::today().size(), 10u);
}

TEST(DateTime, TextFormsShowLocalTime) {
  const DateTime t = utc(2025, 4, 1, 8, 33, 22);
  {
    ZoneScope scope("Asia/Kolkata");
    EXPECT_EQ(t.localIso(), "2025-04-01T14:03:22");
    EXPECT_EQ(t.localDate(), "2025-04-01");
    EXPECT_EQ(t.localTime(), "14:03");
    // Text without a zone is read as local time, while a Z or an offset overrides the computer's
    // zone. The fraction .999 is cut, not rounded.
    EXPECT_EQ(DateTime::parseIso("2025-04-01T14:03:22"), t);
    EXPECT_EQ(DateTime::parseIso("2025-04-01T08:33:22.999Z"), t);
    EXPECT_EQ(DateTime::parseIso("2025-04-01T14:03:22+05:30"), t);
  }
  {
    ZoneScope scope("America/New_York");
    EXPECT_EQ(t.localIso(), "2025-04-01T04:33:22");
    EXPECT_EQ(DateTime::parseIso("2025-04-01T04:33:22"), t);
  }
  // One millisecond before 1970 belongs to second -1; cutting towards zero would give 0.
  EXPECT_EQ(DateTime::fromUnixMillis(-1), DateTime(-1));
}

TEST(DateTime, RefusesTextThatIsNoDateAndTime) {
  // Days, months and hours must exist, fields need their full width, and nothing may follow the
  // time. An hour without minutes is refused, but a date alone is accepted.
  for (const char* text : {"", "2025-02-30T10:00:00", "2025-13-01", "2025-04-01T24:00",
                           "2025-04-01T10:00:00x", "yesterday", "2025-4-1", "2025-04-01T10"}) {
    EXPECT_FALSE(DateTime::parseIso(text)) << text;
  }
  EXPECT_TRUE(DateTime::parseIso("2025-04-01"));
}

// Whole milliseconds print three decimals, even .000; anything finer prints six. When reading, a
// seventh decimal is dropped without rounding.
TEST(LocalTime, IsoTextKeepsMillisecondsAndMicrosecondsWhenPresent) {
  ZoneScope scope("Asia/Kolkata");
  const std::int64_t base = utc(2025, 4, 1, 8, 33, 22).unixSeconds() * 1000000;
  EXPECT_EQ(localtime::isoLocalMicros(base + 123000), "2025-04-01T14:03:22.123");
  EXPECT_EQ(localtime::isoLocalMicros(base + 123456), "2025-04-01T14:03:22.123456");
  EXPECT_EQ(localtime::isoLocalMicros(base), "2025-04-01T14:03:22.000");
  EXPECT_EQ(localtime::parseIsoMicros("2025-04-01T14:03:22.123456"), base + 123456);
  EXPECT_EQ(localtime::parseIsoMicros("2025-04-01T14:03:22.1234567"), base + 123456);
}

}  // namespace
}  // namespace morvane
