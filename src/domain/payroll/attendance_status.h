// A staff member's mark for one day and the pay type of a staff member, with their stored
// codes. Stored codes that match no value fail, so a bad row is never counted silently.
#pragma once

#include <string_view>

#include "core/errors/morvane_error.h"

namespace morvane {

// A stored attendance or pay type code that matches no value.
class UnknownPayrollCode : public MorvaneError {
 public:
  UnknownPayrollCode() : MorvaneError("no_element", "No element") {}
};

enum class AttendanceStatus { present, halfDay, absent, leave };

// "present", "half_day", "absent", "leave".
std::string_view attendanceCode(AttendanceStatus status);
AttendanceStatus attendanceStatusFrom(std::string_view code);
// 2 for present and leave, 1 for a half day, 0 for absent.
int paidHalfDays(AttendanceStatus status);

enum class PayType { monthly, daily };

std::string_view payTypeCode(PayType type);
PayType payTypeFrom(std::string_view code);

}  // namespace morvane
