// Calendar arithmetic on days since 1970-01-01 (proleptic Gregorian), independent of
// the computer's zone. Used by DateTime and BusinessDate; exact for every year 0..9999.
#pragma once

#include <cstdint>
#include <string>

namespace morvane::civil {

struct Ymd {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// Days since 1970-01-01 of a calendar date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
Ymd civilFromDays(std::int64_t days);

// Floor division for seconds-to-days: negative instants fall on the day before.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int daysInMonth(int year, int month);

// "2025-04-01": the year zero-padded to four digits, month and day to two.
std::string formatYmd(const Ymd& date);

}  // namespace morvane::civil
