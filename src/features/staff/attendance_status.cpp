/*
 * Maps an attendance code to its colour and its translated label; both functions test the same
 * four codes, so a new code has to be added to each.
 */
#include "features/staff/attendance_status.h"

#include "l10n/app_localizations.h"

namespace morvane {

// An empty optional equals none of the texts, so no status falls through like an unknown one.
std::optional<QColor> statusColor(const std::optional<std::string>& status) {
  if (status == "present") return QColor(0x2E, 0x7D, 0x32);
  if (status == "half_day") return QColor(0xF9, 0xA8, 0x25);
  if (status == "absent") return QColor(0xC6, 0x28, 0x28);
  if (status == "leave") return QColor(0x15, 0x65, 0xC0);
  return std::nullopt;
}

std::string statusLabel(const AppLocalizations& t, const std::optional<std::string>& status) {
  if (status == "present") return t.present();
  if (status == "half_day") return t.halfDay();
  if (status == "absent") return t.absent();
  if (status == "leave") return t.leaveDay();
  return t.notMarked();
}

}  // namespace morvane
