/*
 * Works on dates as text, splitting them into numbers for the calculation and joining them again
 * with leading zeros. The model derives its answers from chosen, so the buttons and the report
 * route follow a picked day at once.
 */
#include "features/settings/close_year_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace morvane {
namespace {

struct Ymd {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
};

Ymd split(const std::string& date) {
  Ymd out;
  std::sscanf(date.c_str(), "%d-%u-%u", &out.year, &out.month, &out.day);
  return out;
}

std::string joined(int year, unsigned month, unsigned day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
  return text;
}

}  // namespace

std::string lastYearEnd(const std::string& date) {
  const Ymd d = split(date);
  // 2025-03-31 counts as its own year end, while 2025-03-30 goes back to 2024-03-31.
  const bool pastMarch = d.month > 3 || (d.month == 3 && d.day == 31);
  return joined(pastMarch ? d.year : d.year - 1, 3, 31);
}

std::string yearStart(const std::string& date) {
  using namespace std::chrono;
  // For 2024-03-31 this is 2023-03-01 plus 31 days, so 2023-04-01; for 2024-02-29 it is 2023-02-01
  // plus 29 days, so 2023-03-02.
  const Ymd d = split(date);
  // The month's first day plus the day's offset lets a 29 February run on into March.
  const sys_days start = sys_days(year(d.year - 1) / month(d.month) / 1) + days(d.day);
  const year_month_day out(start);
  return joined(int(out.year()), unsigned(out.month()), unsigned(out.day()));
}

CloseYearModel::CloseYearModel(std::string today, std::optional<std::string> stored,
                               std::vector<std::string> rights)
    : today_(std::move(today)), stored_(std::move(stored)), rights_(std::move(rights)) {}

std::string CloseYearModel::chosen() const {
  if (picked_) return *picked_;
  if (stored_) return *stored_;
  return lastYearEnd(today_);
}

bool CloseYearModel::showsYearEnd() const {
  return std::find(rights_.begin(), rights_.end(), "reports") != rights_.end();
}

std::string CloseYearModel::yearEndRoute() const {
  const std::string to = chosen();
  return "/reports/year-end?from=" + yearStart(to) + "&to=" + to;
}

}  // namespace morvane
