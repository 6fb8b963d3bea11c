/*
 * Turns status codes, weekday numbers, day texts and paise into what the staff pages show. The
 * functions keep no state and work from their arguments alone. An empty status equals none of the
 * codes, so it ends at the same last return as an unknown text, in the label and the colour alike.
 */
#include "features/staff/staff_labels.h"

#include "core/money/plain_rupees.h"

#include "core/money/money.h"
#include "domain/billing/calendar_day.h"

namespace morvane {

std::string statusLabel(const AppLocalizations& texts, const std::optional<std::string>& status) {
  if (status == "present") return texts.present();
  if (status == "half_day") return texts.halfDay();
  if (status == "absent") return texts.absent();
  if (status == "leave") return texts.leaveDay();
  return texts.notMarked();
}

QColor statusColor(const QPalette& palette, const std::optional<std::string>& status) {
  if (status == "present") return QColor(0x2E, 0x7D, 0x32);
  if (status == "half_day") return QColor(0xF9, 0xA8, 0x25);
  if (status == "absent") return QColor(0xC6, 0x28, 0x28);
  if (status == "leave") return QColor(0x15, 0x65, 0xC0);
  // The theme puts its outline-variant colour in Midlight.
  return palette.color(QPalette::Midlight);
}

std::string weekdayName(const AppLocalizations& texts, int weekday) {
  switch (weekday) {
    case 1:
      return texts.monday();
    case 2:
      return texts.tuesday();
    case 3:
      return texts.wednesday();
    case 4:
      return texts.thursday();
    case 5:
      return texts.friday();
    case 6:
      return texts.saturday();
    // Answers for 7, and also for a number outside 1 to 7.
    default:
      return texts.sunday();
  }
}

// Counts in days, so month ends need no case here: "2024-02-28" moved by 1 gives "2024-02-29", and
// a negative n goes back.
std::string shiftDay(const std::string& day, int n) {
  return CalendarDay::text(CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(day)) + n));
}

int weekdayOf(const std::string& day) { return CalendarDay::weekday(CalendarDay::require(day)); }

std::string typedRupees(std::int64_t paise) { return paise == 0 ? "0" : plainRupees(paise); }

}  // namespace morvane
