// Due dates of repeat schedules, computed on day numbers so months and leap years are exact.
#include "domain/repeat/repeat_schedule.h"

#include <algorithm>

#include "domain/billing/calendar_day.h"

namespace morvane {

// Checks a schedule once on creation, then lists its due dates by stepping through weeks or months
// on integer day numbers. from stores only the day its frequency uses, so two schedules differing
// just in the unused one compare equal. dueDates does the work for both frequencies, and next is a
// call to it with a short window.
RepeatSchedule RepeatSchedule::from(const RepeatScheduleFields& fields) {
  RepeatSchedule schedule;
  schedule.weekly_ = fields.frequency == "weekly";
  if (schedule.weekly_) {
    if (!fields.weekday) throw InvalidRepeatSchedule("a weekly schedule needs a weekday");
    if (*fields.weekday < 1 || *fields.weekday > 7) {
      throw InvalidRepeatSchedule("not a weekday: " + std::to_string(*fields.weekday));
    }
    schedule.weekday_ = fields.weekday;
  } else {
    if (!fields.monthDay) throw InvalidRepeatSchedule("a monthly schedule needs a month day");
    if (*fields.monthDay < 0 || *fields.monthDay > 31) {
      throw InvalidRepeatSchedule("not a day of the month: " + std::to_string(*fields.monthDay));
    }
    schedule.monthDay_ = fields.monthDay;
  }
  CalendarDay::require(fields.startOn);
  if (fields.endOn) CalendarDay::require(*fields.endOn);
  schedule.startOn_ = fields.startOn;
  schedule.endOn_ = fields.endOn;
  return schedule;
}

std::vector<std::string> RepeatSchedule::dueDates(std::optional<std::string_view> lower,
                                                  std::string_view upper) const {
  const std::int64_t start = CalendarDay::daysOf(CalendarDay::require(startOn_));
  std::int64_t limit = CalendarDay::daysOf(CalendarDay::require(upper));
  // The end date is itself still a possible due day; it only ever lowers the limit.
  if (endOn_) limit = std::min(limit, CalendarDay::daysOf(CalendarDay::require(*endOn_)));
  std::vector<std::string> dates;
  // Also covers an end date before the start date, which from accepts: such a schedule has no due
  // dates.
  if (limit < start) return dates;
  const std::optional<std::int64_t> after =
      lower ? std::optional(CalendarDay::daysOf(CalendarDay::require(*lower))) : std::nullopt;
  const auto take = [&](std::int64_t day) {
    // The lower bound is exclusive, so passing the last bill's date does not return that date
    // again.
    if (day < start || day > limit || (after && day <= *after)) return;
    dates.push_back(CalendarDay::text(CalendarDay::ofDays(day)));
  };

  if (weekly_) {
    if (!weekday_) throw InvalidRepeatSchedule("a weekly schedule needs a weekday");
    const int startWeekday = CalendarDay::weekday(CalendarDay::ofDays(start));
    // Finds the first matching weekday on or after the start. From weekday 3 to weekday 1 is (1 -
    // 3 + 7) % 7 = 5 days on; equal weekdays give 0, so the start date itself can be due.
    std::int64_t day = start + (*weekday_ - startWeekday + 7) % 7;
    // Days already passed are skipped in whole weeks, so a long-running schedule stays cheap.
    if (after && *after >= day) day += ((*after - day) / 7 + 1) * 7;
    for (; day <= limit; day += 7) take(day);
    return dates;
  }

  if (!monthDay_) throw InvalidRepeatSchedule("a monthly schedule needs a month day");
  const civil::Ymd first = CalendarDay::ofDays(start);
  const civil::Ymd last = CalendarDay::ofDays(limit);
  // Walks whole months from the start's month to the limit's, leaving take to drop days outside
  // the bounds. With a start on 15 March and month day 10, 10 March is dropped and 10 April is the
  // first date.
  for (int year = first.year, month = first.month;
       year < last.year || (year == last.year && month <= last.month);) {
    const int length = civil::daysInMonth(year, month);
    // The dialog stores 1 to 28; a larger stored day falls on the month's last day.
    const int day = *monthDay_ == 0 ? length : std::min(*monthDay_, length);
    take(CalendarDay::daysOf({year, month, day}));
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return dates;
}

std::optional<std::string> RepeatSchedule::next(std::string_view date) const {
  const std::int64_t from = CalendarDay::daysOf(CalendarDay::require(date));
  const std::string upper = CalendarDay::text(CalendarDay::ofDays(from + kNextWindowDays));
  // Monthly due dates lie at most 31 days apart, so the window holds one for a running schedule. A
  // schedule that starts after the window gives none.
  const std::vector<std::string> due = dueDates(date, upper);
  if (due.empty()) return std::nullopt;
  return due.front();
}

}  // namespace morvane
