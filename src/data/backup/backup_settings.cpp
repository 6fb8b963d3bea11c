// The reminder rule over the loaded settings.
#include "data/backup/backup_settings.h"

namespace morvane {

bool BackupSettings::dueReminder(BackupTime now) const {
  const std::optional<BackupTime> last = lastAt ? lastAt : firstSeen;
  if (!last) return true;
  const std::int64_t micros = (now - *last).count();
  if (micros < 0) return false;
  return micros / 86'400'000'000 >= 7;
}

}  // namespace morvane
