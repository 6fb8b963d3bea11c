// On which days a repeat-bill template makes a bill: weekly on one weekday or monthly on one
// day of the month (0 for the month's last day), from a start date to an optional end date.
// The repeat-bill maker asks for the dates due since the template's last bill; the repeat
// bills list asks for the next one. Dates are year-month-day texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/morvane_error.h"

namespace morvane {

// A schedule without the weekday or month day its frequency needs, or with one out of range.
class InvalidRepeatSchedule : public MorvaneError {
 public:
  explicit InvalidRepeatSchedule(const std::string& message)
      : MorvaneError("invalid_repeat_schedule", message) {}
};

// The named values of RepeatSchedule::from.
struct RepeatScheduleFields {
  std::string frequency;                       // "weekly" or "monthly"
  std::optional<int> weekday = std::nullopt;   // 1 = Monday to 7 = Sunday
  std::optional<int> monthDay = std::nullopt;  // 1 to 28, or 0 for the last day
  std::string startOn;
  std::optional<std::string> endOn = std::nullopt;
};

class RepeatSchedule {
 public:
  static constexpr int kNextWindowDays = 62;

  // Weekly when the frequency is "weekly", else monthly; throws InvalidRepeatSchedule when
  // the needed weekday or month day is missing or out of range, InvalidDateText for a date
  // that is not one.
  static RepeatSchedule from(const RepeatScheduleFields& fields);

  // The due dates after lower (when given) and not after upper, ascending.
  std::vector<std::string> dueDates(std::optional<std::string_view> lower,
                                    std::string_view upper) const;
  // The first due date after date within the 62 days that follow it.
  std::optional<std::string> next(std::string_view date) const;

  bool weekly() const { return weekly_; }
  std::optional<int> weekday() const { return weekday_; }
  std::optional<int> monthDay() const { return monthDay_; }
  const std::string& startOn() const { return startOn_; }
  const std::optional<std::string>& endOn() const { return endOn_; }

  bool operator==(const RepeatSchedule&) const = default;

 private:
  RepeatSchedule() = default;

  bool weekly_ = false;
  std::optional<int> weekday_;
  std::optional<int> monthDay_;
  std::string startOn_;
  std::optional<std::string> endOn_;
};

}  // namespace morvane
