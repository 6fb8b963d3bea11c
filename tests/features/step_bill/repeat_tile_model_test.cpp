// How a repeat-bill template reads in the list, and the schedule dialog's choices.
#include "features/step_bill/repeat_tile_model.h"

#include <gtest/gtest.h>

#include "features/step_bill/schedule_form.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Checks the words and menu of a template's tile and the rules of the schedule form on plain
// values, with no database or widgets. The helper here builds a row for party Asha, made on
// device-1, and the tests change single fields of it to reach the other cases. RepeatTileModel is
// given the row and the id of the current device, and the two ids together decide whether the
// template counts as made on this counter. ScheduleForm is opened with today's date as an
// argument, so its results do not depend on the clock.
RepeatBillRow row(const std::string& frequency, std::optional<int> weekday,
                  std::optional<int> monthDay, const std::string& start,
                  std::optional<std::string> end = std::nullopt) {
  RepeatBillRow r;
  r.repeatBill.id = "r1";
  r.repeatBill.partyId = "c1";
  r.repeatBill.lines = "[]";
  r.repeatBill.frequency = frequency;
  if (weekday) r.repeatBill.weekday = *weekday;
  if (monthDay) r.repeatBill.monthDay = *monthDay;
  r.repeatBill.startOn = start;
  r.repeatBill.endOn = std::move(end);
  r.repeatBill.active = true;
  r.repeatBill.makerDeviceId = "device-1";
  r.partyName = "Asha";
  return r;
}

TEST(RepeatTileModel, ASchedulesWordsAreThoseOfItsFrequency) {
  const auto texts = lookupAppLocalizations("en");
  // Weekday 1 is Monday. In a monthly schedule, day 0 means the last day and has a wording of its
  // own, not "day 0".
  EXPECT_EQ(scheduleLabel(texts, "en", scheduleOf(row("weekly", 1, {}, "2025-01-06"))),
            "Every Monday");
  EXPECT_EQ(scheduleLabel(texts, "en", scheduleOf(row("monthly", {}, 5, "2025-01-05"))),
            "Every month, day 5");
  EXPECT_EQ(scheduleLabel(texts, "en", scheduleOf(row("monthly", {}, 0, "2025-01-31"))),
            "Last day of every month");
  // Checks that the name is translated at all, without fixing the Hindi word.
  EXPECT_NE(fullWeekdayName(1, "hi"), "Monday");
}

TEST(RepeatTileModel, TheSubtitleTellsTheNextBillTheBillsMadeAndTheMaker) {
  const auto texts = lookupAppLocalizations("en");
  // 2025-01-06 is a Monday.
  auto today = row("weekly", 1, {}, "2025-01-06");
  EXPECT_EQ(RepeatTileModel(today, "device-1").nextDate(), std::optional<std::string>("2025-01-06"))
      << "a template starting today bills today";
  EXPECT_EQ(RepeatTileModel(today, "device-1").subtitleParts(texts, "en"),
            (std::vector<std::string>{"Every Monday", "next bill 06/01/2025", "no bills yet",
                                      "Made on this counter"}));

  // The first bill falls on the first day 5 on or after the start: a start on 1 April gives 5
  // April.
  auto later = row("monthly", {}, 5, "2025-04-01");
  EXPECT_EQ(RepeatTileModel(later, "device-1").nextDate(),
            std::optional<std::string>("2025-04-05"));

  // Mondays 6, 13 and 20 January make the three bills. The next would be 27 January, past the end
  // of 20 January, so the tile says "ended" in place of a date.
  auto ended = row("weekly", 1, {}, "2025-01-06", "2025-01-20");
  ended.lastMade = "2025-01-20";
  ended.made = 3;
  ended.repeatBill.makerDeviceId = "device-2";
  ended.makerPrefix = "INV-B";
  const RepeatTileModel elsewhere(ended, "device-1");
  EXPECT_EQ(
      elsewhere.subtitleParts(texts, "en"),
      (std::vector<std::string>{"Every Monday", "ended", "3 bills made", "Made on counter INV-B"}));
  using E = RepeatTileModel::Entry;
  // makeHere is offered because the template belongs to device-2 while the list is read on
  // device-1. The template of device-1 further down has no such entry.
  EXPECT_EQ(elsewhere.menu(), (std::vector<E>{E::edit, E::pause, E::makeHere, E::remove}));

  // The end date has still passed, yet "Paused" is what is shown: an inactive template is told as
  // paused first. Without a prefix the maker is named only as another counter.
  ended.repeatBill.active = false;
  ended.made = 1;
  ended.makerPrefix.reset();
  EXPECT_EQ(RepeatTileModel(ended, "device-1").subtitleParts(texts, "en"),
            (std::vector<std::string>{"Every Monday", "Paused", "1 bill made",
                                      "Made on another counter"}));
  EXPECT_EQ(RepeatTileModel(today, "device-1").menu(),
            (std::vector<E>{E::edit, E::pause, E::remove}));
}

TEST(ScheduleForm, OpensWithTodaysDefaultsOrTheGivenSchedule) {
  // Day 31 does not exist in each month, so the default month day is cut to 28, while the start
  // keeps the real date.
  const auto fresh = ScheduleForm::open(std::nullopt, "2025-01-31");
  EXPECT_EQ(fresh.frequency, "monthly");
  EXPECT_EQ(fresh.monthDay, 28);
  EXPECT_EQ(fresh.weekday, 5) << "a Friday";
  EXPECT_EQ(fresh.start, "2025-01-31");
  EXPECT_EQ(fresh.end, std::nullopt);

  const auto weekly = ScheduleForm::open(
      RepeatSchedule::from({"weekly", 3, std::nullopt, "2025-02-05", "2025-06-01"}), "2025-01-10");
  EXPECT_EQ(weekly.frequency, "weekly");
  EXPECT_EQ(weekly.weekday, 3);
  // The day comes from today, 10 January, so the monthly choice has a value ready if the user
  // switches to it. The result leaves it out as long as the form is weekly.
  EXPECT_EQ(weekly.monthDay, 10) << "a weekly schedule brings no month day";
  EXPECT_EQ(weekly.end, std::optional<std::string>("2025-06-01"));
  EXPECT_EQ(weekly.result(),
            RepeatSchedule::from({"weekly", 3, std::nullopt, "2025-02-05", "2025-06-01"}));
}

TEST(ScheduleForm, TheEndIsNeverBeforeTheStart) {
  auto form = ScheduleForm::open(std::nullopt, "2025-03-10");
  // An end before the start is raised to the start, not refused: 1 March becomes 10 March.
  form.pickEnd("2025-03-01");
  EXPECT_EQ(form.end, std::optional<std::string>("2025-03-10"));
  form.clearEnd();
  EXPECT_EQ(form.end, std::nullopt);

  form.pickEnd("2025-05-01");
  form.pickStart("2025-04-01");
  EXPECT_EQ(form.end, std::optional<std::string>("2025-05-01")) << "an earlier start keeps it";
  // The start moves past the end of 1 May and takes the end along to 1 June.
  form.pickStart("2025-06-01");
  EXPECT_EQ(form.end, std::optional<std::string>("2025-06-01"));
  // The month day is still the 10 of the opening date; picking a new start does not change it.
  EXPECT_EQ(form.result().monthDay(), 10);
}

}  // namespace
}  // namespace morvane
