// Stored codes of attendance marks and pay types.
#include "domain/payroll/attendance_status.h"

namespace morvane {

// Maps attendance marks and pay types to their stored codes and back, and weighs a mark in paid
// half days. Codes match exactly, including case, and an unknown one throws.
std::string_view attendanceCode(AttendanceStatus status) {
  switch (status) {
    case AttendanceStatus::present:
      return "present";
    case AttendanceStatus::halfDay:
      return "half_day";
    case AttendanceStatus::absent:
      return "absent";
    case AttendanceStatus::leave:
      return "leave";
  }
  return "absent";
}

AttendanceStatus attendanceStatusFrom(std::string_view code) {
  // Reading goes through the writing function, so the two cannot disagree; a new status must be
  // added to this list or its code will throw.
  for (const auto status : {AttendanceStatus::present, AttendanceStatus::halfDay,
                            AttendanceStatus::absent, AttendanceStatus::leave}) {
    if (attendanceCode(status) == code) return status;
  }
  throw UnknownPayrollCode();
}

// Counting in halves keeps a half day a whole number. SalaryCalculator::month applies the same
// weights in its own formula, so both must change together.
int paidHalfDays(AttendanceStatus status) {
  switch (status) {
    case AttendanceStatus::present:
    case AttendanceStatus::leave:
      return 2;
    case AttendanceStatus::halfDay:
      return 1;
    case AttendanceStatus::absent:
      return 0;
  }
  return 0;
}

std::string_view payTypeCode(PayType type) {
  return type == PayType::monthly ? "monthly" : "daily";
}

PayType payTypeFrom(std::string_view code) {
  if (code == "monthly") return PayType::monthly;
  if (code == "daily") return PayType::daily;
  throw UnknownPayrollCode();
}

}  // namespace morvane
