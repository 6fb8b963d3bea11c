/*
 * Keeps the dialog's choices as plain values and turns them into a RepeatSchedule. open() fills in
 * today's defaults first and then lays a given schedule over them, so a weekday or month day the
 * schedule lacks keeps its default.
 */
#include "features/step_bill/schedule_form.h"

#include <algorithm>

#include "domain/billing/calendar_day.h"

namespace morvane {

ScheduleForm ScheduleForm::open(const std::optional<RepeatSchedule>& given,
                                const std::string& today) {
  const auto day = CalendarDay::require(today);
  ScheduleForm form;
  form.weekday = CalendarDay::weekday(day);
  // The dialog lists days up to 28, so on the 31st the default is 28.
  form.monthDay = std::min(day.day, 28);
  form.start = today;
  if (!given) return form;
  form.frequency = given->weekly() ? "weekly" : "monthly";
  if (given->weekday()) form.weekday = *given->weekday();
  if (given->monthDay()) form.monthDay = *given->monthDay();
  form.start = given->startOn();
  form.end = given->endOn();
  return form;
}

void ScheduleForm::pickStart(const std::string& date) {
  start = date;
  // Year-month-day texts order as the dates do.
  if (end && *end < start) end = start;
}

void ScheduleForm::pickEnd(const std::string& date) { end = date < start ? start : date; }

RepeatSchedule ScheduleForm::result() const {
  RepeatScheduleFields fields;
  fields.frequency = frequency;
  // Only the day that fits the frequency is passed on; the other stays in the form.
  if (frequency == "weekly") {
    fields.weekday = weekday;
  } else {
    fields.monthDay = monthDay;
  }
  fields.startOn = start;
  fields.endOn = end;
  return RepeatSchedule::from(fields);
}

}  // namespace morvane
