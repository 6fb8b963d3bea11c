// One staff member's salary for one month, counted in paid half-days and paid in whole
// rupees. Days before joining, after leaving and after today count nowhere; unmarked
// weekly-off days are paid on a monthly salary only. Used by the staff screens, the staff
// report and the salary slip.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/errors/morvane_error.h"
#include "domain/payroll/attendance_status.h"

namespace morvane {

// A month that is not year-month with a month 1 to 12, or a negative rate.
class InvalidSalaryInput : public MorvaneError {
 public:
  explicit InvalidSalaryInput(const std::string& message)
      : MorvaneError("invalid_salary_input", message) {}
};

struct SalaryResult {
  int daysInMonth = 0;
  int present = 0;
  int halfDays = 0;
  int absent = 0;
  int leave = 0;
  int weeklyOffs = 0;
  std::int64_t units = 0;  // paid half-days
  std::int64_t payPaise = 0;

  bool operator==(const SalaryResult&) const = default;
};

class SalaryCalculator {
 public:
  // attendance by year-month-day; month as "2025-06"; offDays 1 (Monday) to 7 (Sunday); rate
  // is the monthly salary or the daily wage in paise. Throws InvalidSalaryInput, or
  // IntegerOverflow when the pay leaves the safe range.
  static SalaryResult month(const std::map<std::string, AttendanceStatus>& attendance,
                            std::optional<std::string_view> joinedOn,
                            std::optional<std::string_view> leftOn, std::string_view month,
                            const std::set<int>& offDays, PayType payType, std::int64_t ratePaise,
                            std::string_view today);
};

}  // namespace morvane
