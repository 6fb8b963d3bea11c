// The backups of the open business: its BackupService (made again when the open
// business's id changes), the settings it keeps, and the operation that makes the bytes
// of a backup file of the open business (used by the automatic backup and by a backup
// on request).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/state/providers.h"
#include "data/backup/backup_service.h"

namespace morvane {

// Takes the open business, its database and the session's install id now (on the UI
// thread) and gives the work that makes the sealed file, to be run off the UI thread.
// Taking them fails with "No business is open." or "The session has not loaded.".
using BackupMaker = std::function<std::function<Bytes()>(const std::string& password)>;

extern const Provider<std::shared_ptr<BackupService>> backupServiceProvider;
extern const FutureProvider<BackupSettings> backupSettingsProvider;
extern const Provider<BackupMaker> makeBackupProvider;

}  // namespace morvane
