// The month's day-by-day count and the exact pay division.
#include "domain/payroll/salary_calculator.h"

#include "core/money/int_math.h"
#include "core/time/civil.h"
#include "domain/billing/calendar_day.h"

namespace morvane {
namespace {

// Computes a month's salary by sorting each calendar day into present, half day, absent, leave or
// weekly off, then turning the counts into half-day units and the units into pay. The month text
// and rate are checked before counting starts. The number reader accepts one to six digits, which
// cannot overflow an int.
int readNumber(std::string_view text, std::string_view month) {
  if (text.empty() || text.size() > 6)
    throw InvalidSalaryInput("not a month: " + std::string(month));
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') throw InvalidSalaryInput("not a month: " + std::string(month));
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

SalaryResult SalaryCalculator::month(const std::map<std::string, AttendanceStatus>& attendance,
                                     std::optional<std::string_view> joinedOn,
                                     std::optional<std::string_view> leftOn, std::string_view month,
                                     const std::set<int>& offDays, PayType payType,
                                     std::int64_t ratePaise, std::string_view today) {
  const std::size_t dash = month.find('-');
  if (dash == std::string_view::npos)
    throw InvalidSalaryInput("not a month: " + std::string(month));
  const int year = readNumber(month.substr(0, dash), month);
  const int monthNumber = readNumber(month.substr(dash + 1), month);
  if (monthNumber < 1 || monthNumber > 12) {
    throw InvalidSalaryInput("not a month: " + std::string(month));
  }
  if (ratePaise < 0) throw InvalidSalaryInput("negative rate");

  SalaryResult result;
  result.daysInMonth = civil::daysInMonth(year, monthNumber);
  for (int day = 1; day <= result.daysInMonth; ++day) {
    const civil::Ymd date{year, monthNumber, day};
    const std::string key = civil::formatYmd(date);
    // Dates compare as year-month-day text.
    if (joinedOn && key < *joinedOn) continue;
    if (leftOn && key > *leftOn) continue;
    if (key > today) continue;
    const auto mark = attendance.find(key);
    // A mark outranks the weekly off, so work on an off day counts as work. Unmarked days that are
    // not off count as absent.
    if (mark == attendance.end() && offDays.count(CalendarDay::weekday(date)) > 0) {
      ++result.weeklyOffs;
      continue;
    }
    switch (mark == attendance.end() ? AttendanceStatus::absent : mark->second) {
      case AttendanceStatus::present:
        ++result.present;
        break;
      case AttendanceStatus::halfDay:
        ++result.halfDays;
        break;
      case AttendanceStatus::absent:
        ++result.absent;
        break;
      case AttendanceStatus::leave:
        ++result.leave;
        break;
    }
  }
  result.units = 2 * (result.present + result.leave) + result.halfDays;
  // Weekly offs are paid on a monthly salary only.
  if (payType == PayType::monthly) result.units += 2 * result.weeklyOffs;
  // A day is 2 units and a rupee 100 paise, so dividing by 200 per day gives whole rupees. At
  // 3000000 paise for 30 days with 20 present, 1 half day and 4 offs, units are 40 + 1 + 8 = 49,
  // and 147000000 / 6000 = 24500 rupees.
  const std::int64_t divisor =
      payType == PayType::monthly ? std::int64_t{result.daysInMonth} * 200 : 200;
  // Multiplying before the one division means rounding happens once, on the final amount.
  const std::int64_t rupees =
      IntMath::divHalfUpBig(IntMath::product(ratePaise, result.units), divisor);
  result.payPaise = IntMath::mul(rupees, 100);
  return result;
}

}  // namespace morvane
