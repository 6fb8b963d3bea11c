// The dashboard's periods around a given day: their ranges, the dates the lists are asked
// for, and the buckets with their keys and labels.
#include "features/home/dash_period.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace morvane {
namespace {

// Checks how a period, a given "today" and a language become a date range with ordered buckets,
// and how a single date finds its bucket's key. The range ends at today at the latest, while the
// buckets run on to the end of the period, so the two ends are compared separately. Days are keyed
// by date, weeks by their Monday and months by year and month, and rows can be matched to buckets
// only if both sides build the key alike.
QStringList labelsOf(const DashRange& r) {
  QStringList labels;
  for (const auto& b : r.buckets) labels << b.label;
  return labels;
}

TEST(DashPeriodRange, OnAThursdayInJanuaryEachPeriodCoversItsDays) {
  // lastDay is compared just for the periods with day buckets; the others end in a Monday or a
  // month key.
  struct Case {
    DashPeriod period;
    const char *from, *to, *lastDay;
    std::size_t buckets;
    BucketKind kind;
    const char *firstKey, *firstLabel, *lastKey;
  };
  // The quarter has 14 weeks because it is counted by Mondays, from 29 December to 30 March. Its
  // first key lies before the quarter, yet the label reads "Jan 1", the first day that belongs to
  // it.
  const Case cases[] = {
      {DashPeriod::lastMonth, "2025-12-01", "2025-12-31", "2025-12-31", 31, BucketKind::day,
       "2025-12-01", "1", "2025-12-31"},
      {DashPeriod::week, "2026-01-12", "2026-01-15", "2026-01-18", 7, BucketKind::day, "2026-01-12",
       "Mon", "2026-01-18"},
      {DashPeriod::month, "2026-01-01", "2026-01-15", "2026-01-31", 31, BucketKind::day,
       "2026-01-01", "1", "2026-01-31"},
      {DashPeriod::quarter, "2026-01-01", "2026-01-15", "2026-03-31", 14, BucketKind::week,
       "2025-12-29", "Jan 1", "2026-03-30"},
      {DashPeriod::half, "2025-10-01", "2026-01-15", "2026-03-31", 6, BucketKind::month, "2025-10",
       "Oct", "2026-03"},
      {DashPeriod::year, "2025-04-01", "2026-01-15", "2026-03-31", 12, BucketKind::month, "2025-04",
       "Apr", "2026-03"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(dashPeriodName(k.period));
    const DashRange r = dashPeriod(k.period, "2026-01-15", QStringLiteral("en"));
    EXPECT_EQ(r.from, k.from);
    EXPECT_EQ(r.to, k.to) << "asked up to today at most";
    EXPECT_EQ(r.kind, k.kind);
    // Stops here on a wrong count, since front() and back() below need at least one bucket.
    ASSERT_EQ(r.buckets.size(), k.buckets);
    EXPECT_EQ(r.buckets.front().key, k.firstKey);
    EXPECT_EQ(r.buckets.front().label, QString::fromUtf8(k.firstLabel));
    EXPECT_EQ(r.buckets.back().key, k.lastKey);
    if (k.kind == BucketKind::day) {
      EXPECT_EQ(r.buckets.back().key, k.lastDay);
    }
  }
  EXPECT_EQ(labelsOf(dashPeriod(DashPeriod::week, "2026-01-15", QStringLiteral("en"))),
            QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
  const DashRange quarter = dashPeriod(DashPeriod::quarter, "2026-01-15", QStringLiteral("en"));
  // From the second week on, the label is the Monday itself.
  EXPECT_EQ(quarter.buckets[1], (DashBucket{"2026-01-05", "Jan 5"}));
}

TEST(DashPeriodRange, QuartersHalvesAndYearsFollowTheFinancialYear) {
  struct Case {
    const char* today;
    DashPeriod period;
    const char *from, *lastKey;
  };
  // The financial year starts in April, so 31 March 2026 still belongs to the year begun on
  // 2025-04-01, and ten days into April a new one is running. A half starts in April or October.
  const Case cases[] = {
      {"2026-04-10", DashPeriod::quarter, "2026-04-01", "2026-06-29"},
      {"2026-04-10", DashPeriod::half, "2026-04-01", "2026-09"},
      {"2026-04-10", DashPeriod::year, "2026-04-01", "2027-03"},
      {"2026-03-31", DashPeriod::year, "2025-04-01", "2026-03"},
      {"2026-03-31", DashPeriod::quarter, "2026-01-01", "2026-03-30"},
      {"2025-11-20", DashPeriod::half, "2025-10-01", "2026-03"},
      {"2026-03-05", DashPeriod::lastMonth, "2026-02-01", "2026-02-28"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.today) + " " + dashPeriodName(k.period));
    const DashRange r = dashPeriod(k.period, k.today, QStringLiteral("en"));
    EXPECT_EQ(r.from, k.from);
    EXPECT_EQ(r.buckets.back().key, k.lastKey);
  }
}

TEST(DashPeriodRange, TheWeekRunsFromMondayToSunday) {
  // 18 January 2026 is a Sunday and closes the week begun on the 12th; it must not open a new one.
  const DashRange sunday = dashPeriod(DashPeriod::week, "2026-01-18", QStringLiteral("en"));
  EXPECT_EQ(sunday.from, "2026-01-12");
  EXPECT_EQ(sunday.to, "2026-01-18");
  EXPECT_EQ(sunday.buckets.back().key, "2026-01-18");
  const DashRange monday = dashPeriod(DashPeriod::week, "2026-01-19", QStringLiteral("en"));
  EXPECT_EQ(monday.from, "2026-01-19");
  // On a Monday the range asked for is a single day, though the seven buckets still reach the
  // 25th.
  EXPECT_EQ(monday.to, "2026-01-19");
  EXPECT_EQ(monday.buckets.back().key, "2026-01-25");
}

TEST(DashPeriodRange, LabelsAreInTheLanguageAndDaysArePlainNumbers) {
  const DashRange quarter = dashPeriod(DashPeriod::quarter, "2026-01-15", QStringLiteral("hi"));
  // The order of day and month follows the language too: "Jan 1" in English has the day first
  // here.
  EXPECT_EQ(quarter.buckets.front().label, QStringLiteral("1 जन॰"));
  const DashRange year = dashPeriod(DashPeriod::year, "2026-01-15", QStringLiteral("hi"));
  EXPECT_NE(year.buckets.front().label, QStringLiteral("Apr"));
  const DashRange month = dashPeriod(DashPeriod::month, "2026-01-15", QStringLiteral("bn"));
  // Index 8 is the 9th. Day labels keep the digits 0 to 9 even in Bengali, which has its own.
  EXPECT_EQ(month.buckets[8].label, QStringLiteral("9"));
}

TEST(DashBucketOf, FindsTheDayTheMondayOrTheMonthOfADate) {
  EXPECT_EQ(dashBucketOf(BucketKind::day, "2026-01-15"), "2026-01-15");
  // 1 January 2026 is a Thursday, so its week's key falls in the year before, the same key as the
  // quarter's first bucket above.
  EXPECT_EQ(dashBucketOf(BucketKind::week, "2026-01-01"), "2025-12-29");
  EXPECT_EQ(dashBucketOf(BucketKind::week, "2026-01-05"), "2026-01-05");
  // The 11th is a Sunday, the last day that still maps to Monday the 5th.
  EXPECT_EQ(dashBucketOf(BucketKind::week, "2026-01-11"), "2026-01-05");
  EXPECT_EQ(dashBucketOf(BucketKind::month, "2026-01-15"), "2026-01");
}

}  // namespace
}  // namespace morvane
