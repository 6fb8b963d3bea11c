// The encrypted backup file: "BILLBK01", a format byte, the PBKDF2 round count, salt,
// nonce, then AES-256-GCM over one gzip stream of the header's length, the header JSON
// and a complete SQLite copy of the business database. BackupService makes files with
// headerOf, snapshot and seal; the restore reads them with open, whose checks run in a
// fixed order so that each kind of bad file gets its own error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/platform/clock.h"
#include "core/version/app_version.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_header.h"
#include "data/local/app_database.h"

namespace morvane {

struct OpenedBackup {
  BackupHeader header;
  Bytes database;
};

class BackupFile {
 public:
  static constexpr std::string_view kMagic = "BILLBK01";
  static constexpr std::uint8_t kFormatVersion = 1;
  static constexpr std::uint32_t kRounds = 200'000;
  // A file asking for more rounds than this (or none) is refused before any key is
  // derived, so a crafted file cannot keep the application busy for hours.
  static constexpr std::uint32_t kMaxRounds = 10'000'000;
  static constexpr std::size_t kSaltSize = 16;
  static constexpr std::size_t kNonceSize = 12;
  static constexpr std::size_t kHeaderSize = 8 + 1 + 4 + kSaltSize + kNonceSize;
  static constexpr std::size_t kMinimumSize = kHeaderSize + backup_crypto::kTagSize;
  static constexpr int kSchemaVersion = AppDatabase::kSchemaVersion;
  // The version without its build number.
  static constexpr std::string_view kAppVersionName = kAppVersion.substr(0, kAppVersion.find('+'));
  static constexpr int kCompressionLevel = 6;

  // A complete, consistent copy of the open database ("VACUUM INTO" a file in a new
  // temporary directory under `temporaryFolder`, which is removed again in every case).
  static Bytes snapshot(AppDatabase& database, const std::filesystem::path& temporaryFolder);

  // The header for a backup made now. Fails unless the business table holds one row.
  static BackupHeader headerOf(AppDatabase& database, const std::string& deviceId,
                               const std::string& installId, const std::string& seriesCode,
                               const Clock& clock);

  // The file's bytes, with a fresh salt and nonce. `rounds` is the PBKDF2 count written
  // into the file; anything but the default is for tests that must run fast.
  static Bytes seal(const BackupHeader& header, const Bytes& database, const std::string& password,
                    std::uint32_t rounds = kRounds);

  // Throws NotABackup, BackupFromNewerApp or WrongBackupPassword as the checks find
  // them, DamagedBackup for broken contents behind a valid tag.
  static OpenedBackup open(const Bytes& file, const std::string& password);
};

}  // namespace morvane
