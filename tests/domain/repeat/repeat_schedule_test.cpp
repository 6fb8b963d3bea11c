/*
 * Checks the dates on which a weekly or monthly repeat falls due, and that a schedule cannot be
 * built without the day its frequency uses. Both helpers build through from, so its validation
 * also applies to the schedules in the cases. dueDates lists the dates inside a window, and next
 * gives the first one after a given day.
 */
#include "domain/repeat/repeat_schedule.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Dates = std::vector<std::string>;

// Weekdays run from 1 for Monday to 7 for Sunday; from refuses 8. Without an end the schedule runs
// on.
RepeatSchedule weekly(int weekday, const char* start, std::optional<std::string> end = {}) {
  return RepeatSchedule::from(
      {.frequency = "weekly", .weekday = weekday, .startOn = start, .endOn = std::move(end)});
}

// Day 0 stands for the last day of the month, whatever its length: monthly(0) gives 2024-02-29 and
// then 2024-03-31.
RepeatSchedule monthly(int day, const char* start, std::optional<std::string> end = {}) {
  return RepeatSchedule::from(
      {.frequency = "monthly", .monthDay = day, .startOn = start, .endOn = std::move(end)});
}

TEST(RepeatSchedule, DueDates) {
  // lower is exclusive and upper inclusive: with 2025-06-16 as lower the first Monday is
  // 2025-06-23, and 2025-06-30 as upper is still listed. Without lower, the start date itself
  // counts if it falls on the right day, as Sunday 2025-06-01 does. An end date before upper cuts
  // the list short.
  struct Case {
    const char* name;
    RepeatSchedule schedule;
    std::optional<std::string> lower;
    const char* upper;
    Dates expected;
  } cases[] = {
      {"weekly Monday from a Wednesday",
       weekly(1, "2025-06-04"),
       std::nullopt,
       "2025-06-30",
       {"2025-06-09", "2025-06-16", "2025-06-23", "2025-06-30"}},
      {"weekly Sunday from a Sunday",
       weekly(7, "2025-06-01"),
       std::nullopt,
       "2025-06-10",
       {"2025-06-01", "2025-06-08"}},
      {"weekly after a lower date",
       weekly(1, "2025-06-04"),
       "2025-06-16",
       "2025-06-30",
       {"2025-06-23", "2025-06-30"}},
      {"last day of each month",
       monthly(0, "2024-01-15"),
       std::nullopt,
       "2024-04-30",
       {"2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}},
      {"monthly after a lower date",
       monthly(15, "2025-01-20"),
       "2025-02-15",
       "2025-04-15",
       {"2025-03-15", "2025-04-15"}},
      {"monthly with an end",
       monthly(15, "2025-01-20", "2025-03-31"),
       "2025-02-15",
       "2025-04-15",
       {"2025-03-15"}},
      {"monthly across a year end",
       monthly(28, "2024-11-01"),
       std::nullopt,
       "2025-02-28",
       {"2024-11-28", "2024-12-28", "2025-01-28", "2025-02-28"}},
      {"limit before the start", monthly(1, "2025-05-01"), std::nullopt, "2025-04-30", {}},
      {"end before the start",
       weekly(1, "2025-05-01", "2025-04-01"),
       std::nullopt,
       "2025-12-31",
       {}},
  };
  // A window that closes before the start, or an end before the start, gives an empty list and no
  // error.
  for (const auto& c : cases) {
    EXPECT_EQ(c.schedule.dueDates(c.lower, c.upper), c.expected) << c.name;
  }
}

TEST(RepeatSchedule, NextLooksSixtyTwoDaysAhead) {
  // The first due date is 2025-09-10. Counted from 2025-06-30, 62 days reach only 2025-08-31, so
  // it is not found from there.
  const RepeatSchedule schedule = monthly(10, "2025-09-01", "2025-12-31");
  EXPECT_EQ(schedule.next("2025-08-31"), "2025-09-10");
  // The day asked about is excluded, so a due date leads to the following one.
  EXPECT_EQ(schedule.next("2025-09-10"), "2025-10-10");
  EXPECT_EQ(schedule.next("2025-12-10"), std::nullopt);  // ended
  // A start date further ahead than 62 days shows no next date yet.
  EXPECT_EQ(schedule.next("2025-06-30"), std::nullopt);
  EXPECT_EQ(weekly(3, "2025-06-01").next("2025-06-04"), "2025-06-11");
}

TEST(RepeatSchedule, FromNeedsTheDayItsFrequencyUses) {
  // The day of the other frequency does not make up for the missing one: monthDay is no help to a
  // weekly schedule, nor weekday to a monthly one.
  EXPECT_THROW(
      RepeatSchedule::from({.frequency = "weekly", .monthDay = 3, .startOn = "2025-01-01"}),
      InvalidRepeatSchedule);
  EXPECT_THROW(
      RepeatSchedule::from({.frequency = "monthly", .weekday = 3, .startOn = "2025-01-01"}),
      InvalidRepeatSchedule);
  EXPECT_THROW(weekly(8, "2025-01-01"), InvalidRepeatSchedule);
  EXPECT_TRUE(weekly(2, "2025-01-01").weekly());
  // from accepts yearly when a month day is given, and weekly() is then false.
  EXPECT_FALSE(RepeatSchedule::from({.frequency = "yearly", .monthDay = 1, .startOn = "2025-01-01"})
                   .weekly());
}

}  // namespace
}  // namespace morvane
