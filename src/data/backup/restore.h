// Restoring the open business's database from the database bytes of a backup, and
// the restore mark that holds back new bills until a complete sync has run. The copy
// is first opened on its own (upgraded to the current schema, with schema code from
// the file distrusted), then every one of our own tables is replaced from it in one
// transaction: the open database is either fully restored or left as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/platform/paths.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_file.h"
#include "data/backup/sync_pause.h"
#include "data/local/app_database.h"

namespace morvane {

inline constexpr std::string_view kRestoredFromBackupKey = "restored_from_backup";
// A backup's database with a longer row (all its values together, as SQLite stores them)
// is refused as damaged; no row of a business comes near.
inline constexpr std::size_t kMostRestoredRowBytes = std::size_t{16} << 20;

// Replaces the rows of every table with those of the SQLite file `bytes` and sets the
// restore mark, with the sync paused meanwhile. The copy must hold the business
// `businessId` (the one its backup's header names), else it is DamagedBackup: a header
// sealed around another business's database restores nothing. The temporary directory
// made under `temporaryFolder` is removed in every case; failures pass on.
void restoreInto(AppDatabase& database, const Bytes& bytes, const std::string& businessId,
                 const std::filesystem::path& temporaryFolder, SyncPause& sync);

// The same from the database file of an unpacked backup (brought to the current schema
// in place when it is older).
void restoreFrom(AppDatabase& database, const std::filesystem::path& copy,
                 const std::string& businessId, SyncPause& sync);

// Restores a backup's business into its own database file on this computer, made when
// this computer has never seen the business, before the business is opened here: a shop
// whose computer was lost starts again from its backup. With `syncs` the restore mark
// stays, so that the first sync brings back what was sent after the backup; without a
// server there is nothing to wait for. `open` then opens the business in the session; when
// the restore or `open` fails, a database file made for it is removed again.
void restoreOnThisComputer(const Paths& paths, const UnpackedBackup& backup, bool syncs,
                           const std::function<void()>& open);

// Removes the restore mark: for a business without sync, where no pull will ever clear it.
void clearRestoreMark(AppDatabase& database);

// True exactly when the restore mark holds "1".
bool waitingForRestoreSync(AppDatabase& database);

}  // namespace morvane
