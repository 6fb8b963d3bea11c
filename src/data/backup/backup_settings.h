// The backup settings of one business on this computer as BackupService.load found
// them, and the rule for the reminder card. An immutable value; load it again after
// a change.
#pragma once

#include <optional>
#include <string>

#include "data/backup/backup_header.h"

namespace morvane {

struct BackupSettings {
  std::optional<std::string> password;
  // "bookmark:" and base64 bookmark bytes, or a plain folder path.
  std::optional<std::string> autoFolder;
  std::optional<std::string> autoLabel;
  std::optional<BackupTime> lastAt;
  std::optional<std::string> lastWhere;
  // Year-month-day of the last automatic backup.
  std::optional<std::string> lastAutoDay;
  std::optional<BackupTime> firstSeen;

  // True when no backup (nor a first-seen time) is known, or the last one, else the
  // first-seen time, is 7 whole days or more before now; false for a time in the future.
  bool dueReminder(BackupTime now) const;

  friend bool operator==(const BackupSettings&, const BackupSettings&) = default;
};

}  // namespace morvane
