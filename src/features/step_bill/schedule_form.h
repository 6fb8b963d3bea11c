// The schedule dialog's choices: weekly on a weekday or monthly on a day (1 to 28, or 0
// for the last day), a start and an optional end. Opened from a template's schedule, or
// with the defaults of today; an end is never before the start.
#pragma once

#include <optional>
#include <string>

#include "domain/repeat/repeat_schedule.h"

namespace morvane {

struct ScheduleForm {
  std::string frequency = "monthly";
  int weekday = 1;
  int monthDay = 1;
  std::string start;
  std::optional<std::string> end;

  // today: the business date.
  static ScheduleForm open(const std::optional<RepeatSchedule>& given, const std::string& today);
  // A start after the end moves the end to it.
  void pickStart(const std::string& date);
  // An end before the start becomes the start.
  void pickEnd(const std::string& date);
  void clearEnd() { end.reset(); }
  RepeatSchedule result() const;
};

}  // namespace morvane
