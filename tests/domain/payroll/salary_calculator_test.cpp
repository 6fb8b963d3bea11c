/*
 * Checks a month's salary worked out from attendance marks, weekly days off, employment dates, pay
 * type and rate. Each day that counts is sorted into present, half day, absent, leave or day off,
 * and the paid ones are added up in half-day units, from which the pay follows. Further tests
 * cover refused input and the stored codes for attendance and pay type.
 */
#include "domain/payroll/salary_calculator.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Marks = std::map<std::string, AttendanceStatus>;

// Pads the day to two digits, because marks are looked up by full date text such as "2025-08-05".
std::string day(int d, const char* month = "2025-08") {
  return std::string(month) + (d < 10 ? "-0" : "-") + std::to_string(d);
}

TEST(SalaryCalculator, WorkedExamples) {
  // 31-day month, 20 present, 1 half day, 4 unmarked Sundays off, 6 unmarked working days.
  Marks marks;
  // July 2025: Sundays 6, 13, 20, 27.
  int present = 0;
  // Marks the first 21 days that are not Sundays: 20 present, then a half day on the 24th. That
  // leaves 25, 26 and 28 to 31 as the 6 absences.
  for (int d = 1; d <= 31 && present < 21; ++d) {
    if (d == 6 || d == 13 || d == 20 || d == 27) continue;
    marks[day(d, "2025-07")] = present < 20 ? AttendanceStatus::present : AttendanceStatus::halfDay;
    ++present;
  }
  const auto run = [&](PayType type, std::int64_t rate) {
    return SalaryCalculator::month(marks, std::nullopt, std::nullopt, "2025-07", {7}, type, rate,
                                   "2025-08-01");
  };
  // Units are 20 * 2 + 1 + 4 * 2 = 49 of 62, so 1000000 * 49 / 62 = 790322 paise, rounded to whole
  // rupees as 790300.
  EXPECT_EQ(run(PayType::monthly, 1000000), (SalaryResult{31, 20, 1, 6, 0, 4, 49, 790300}));
  // Daily pay leaves out the unworked days off: 41 units at 25000 each.
  EXPECT_EQ(run(PayType::daily, 50000), (SalaryResult{31, 20, 1, 6, 0, 4, 41, 1025000}));

  Marks june;
  for (int d = 1; d <= 30; ++d) june[day(d, "2025-06")] = AttendanceStatus::present;
  EXPECT_EQ(SalaryCalculator::month(june, std::nullopt, std::nullopt, "2025-06", {},
                                    PayType::monthly, 1500000, "2025-07-01"),
            (SalaryResult{30, 30, 0, 0, 0, 0, 60, 1500000}));

  const Marks half = {{"2025-06-02", AttendanceStatus::halfDay}};
  // Half of 100 paise is 50, which rounds up to a full rupee.
  EXPECT_EQ(SalaryCalculator::month(half, "2025-06-02", "2025-06-02", "2025-06", {}, PayType::daily,
                                    100, "2025-07-01")
                .payPaise,
            100);
}

TEST(SalaryCalculator, DaysOutsideEmploymentOrAfterTodayCountNowhere) {
  Marks marks;
  for (int d = 21; d <= 30; ++d) marks[day(d, "2025-06")] = AttendanceStatus::present;
  // Ten days give 20 units, but the divisor stays the full month's 60: 3000000 * 20 / 60 =
  // 1000000.
  const SalaryResult joined = SalaryCalculator::month(marks, "2025-06-21", std::nullopt, "2025-06",
                                                      {}, PayType::monthly, 3000000, "2025-07-15");
  EXPECT_EQ(joined.units, 20);
  EXPECT_EQ(joined.payPaise, 1000000);
  EXPECT_EQ(joined.absent, 0);

  // In the current month the days after today are left out; a marked day off counts by mark,
  // leave is paid.
  const Marks current = {{"2025-06-01", AttendanceStatus::present},
                         {"2025-06-02", AttendanceStatus::leave}};
  const SalaryResult soFar = SalaryCalculator::month(current, std::nullopt, "2025-06-30", "2025-06",
                                                     {7}, PayType::daily, 50000, "2025-06-03");
  // 1 June is a Sunday but marked present, so it is not a day off. The unmarked 3rd, which is
  // today, is already absent.
  EXPECT_EQ(soFar, (SalaryResult{30, 1, 0, 1, 1, 0, 4, 100000}));
}

TEST(SalaryCalculator, RefusesBadInput) {
  const auto run = [](const char* month, std::int64_t rate) {
    return SalaryCalculator::month({}, std::nullopt, std::nullopt, month, {}, PayType::monthly,
                                   rate, "2025-07-01");
  };
  for (const char* month : {"2025-13", "2025-00", "2025", "2025-x", "June"}) {
    EXPECT_THROW(run(month, 100), InvalidSalaryInput) << month;
  }
  EXPECT_THROW(run("2025-06", -1), InvalidSalaryInput);
  try {
    run("2025-13", 100);
  } catch (const InvalidSalaryInput& e) {
    EXPECT_EQ(e.code(), "invalid_salary_input");
  }
}

// Codes must match exactly: "Present" with a capital is refused.
TEST(PayrollCodes, ReadStoredCodesAndRefuseOthers) {
  EXPECT_EQ(attendanceStatusFrom("half_day"), AttendanceStatus::halfDay);
  EXPECT_EQ(attendanceCode(AttendanceStatus::leave), "leave");
  EXPECT_EQ(payTypeFrom("daily"), PayType::daily);
  EXPECT_THROW(attendanceStatusFrom("Present"), UnknownPayrollCode);
  EXPECT_THROW(payTypeFrom("weekly"), UnknownPayrollCode);
}

}  // namespace
}  // namespace morvane
