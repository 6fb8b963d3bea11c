// The encrypted backup file: "BILLBK01", a format byte, the PBKDF2 round count, salt,
// nonce, then AES-256-GCM over one gzip stream of the header's length, the header JSON
// and a complete SQLite copy of the business database. BackupService makes files with
// headerOf, snapshot and seal; the restore reads them with open, whose checks run in a
// fixed order so that each kind of bad file gets its own error. A file is read in a
// stream, never whole: its size and what it unpacks to are bounded, and the database
// inside goes to a file of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "core/platform/clock.h"
#include "core/version/app_version.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_files.h"
#include "data/backup/backup_header.h"
#include "data/local/app_database.h"

namespace morvane {

// A backup held in memory, header and database.
struct OpenedBackup {
  BackupHeader header;
  Bytes database;
};

// A backup whose database was unpacked into a file of a temporary directory, which is
// removed when the last copy of this value goes.
struct UnpackedBackup {
  BackupHeader header;
  std::shared_ptr<const ScopedTemporaryDirectory> folder;
  std::filesystem::path database;
};

// Where a backup comes from: a file on disk (read in a stream) or bytes in memory.
class BackupSource {
 public:
  BackupSource(std::filesystem::path file) : from_(std::move(file)) {}  // NOLINT: either is one
  BackupSource(Bytes bytes) : from_(std::move(bytes)) {}                // NOLINT
  const std::variant<std::filesystem::path, Bytes>& from() const { return from_; }

 private:
  std::variant<std::filesystem::path, Bytes> from_;
};

// Past these a backup is refused as damaged: no business of a small shop comes near (a
// busy shop's year is about 120 MB; the bound is a few times the largest business one
// computer keeps), and a crafted file cannot fill the disk or keep the computer busy.
struct BackupLimits {
  std::uint64_t maxFileBytes = std::uint64_t{1} << 30;
  std::uint64_t maxUnpackedBytes = std::uint64_t{1} << 30;
  std::uint32_t maxHeaderBytes = 64u << 10;
};

class BackupFile {
 public:
  static constexpr std::string_view kMagic = "BILLBK01";
  static constexpr std::uint8_t kFormatVersion = 1;
  // The PBKDF2 count of new files. A file carries its own count, so files written with
  // fewer rounds (200,000 before) open as they are.
  static constexpr std::uint32_t kRounds = 600'000;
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
  // them, DamagedBackup for broken contents behind a valid tag and for a file or contents
  // beyond the limits. The database is unpacked into a new directory under
  // `temporaryFolder`, readable by this user only; nothing of it stays after a failure.
  static UnpackedBackup unpack(const BackupSource& source, const std::string& password,
                               const std::filesystem::path& temporaryFolder,
                               const BackupLimits& limits = {});
  // The same, with the database kept in memory: for files known to be small.
  static OpenedBackup open(const Bytes& file, const std::string& password,
                           const BackupLimits& limits = {});
};

}  // namespace morvane
