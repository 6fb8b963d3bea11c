// The failures of reading and writing backup files and of folder access. The three
// that a user can act on (not a backup, wrong password, a file from a newer app) carry
// no fields; the screen shows one text for each by its code.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

// The bytes are not a backup file at all (too short, wrong magic, an impossible
// round count).
class NotABackup : public MorvaneError {
 public:
  NotABackup() : MorvaneError("not_a_backup", "The file is not a backup file.") {}
};

// The password does not open the file, or the file was altered after it was written.
class WrongBackupPassword : public MorvaneError {
 public:
  WrongBackupPassword()
      : MorvaneError("wrong_backup_password", "The password does not open this backup.") {}
};

// The file's format or its database's schema is newer than this application knows.
class BackupFromNewerApp : public MorvaneError {
 public:
  BackupFromNewerApp()
      : MorvaneError("backup_from_newer_app", "The backup was made by a newer version.") {}
};

// The file opened with its password but its contents are broken (no gzip stream, a
// header that is not what it must be, a database that fails its integrity check or
// lacks our tables). A faulty writer or a damaged disk produces this.
class DamagedBackup : public MorvaneError {
 public:
  explicit DamagedBackup(const std::string& message)
      : MorvaneError("backup_damaged", "The backup's contents are damaged: " + message) {}
};

// The cryptographic library or the random source failed for a reason other than a
// wrong key.
class BackupCryptoError : public MorvaneError {
 public:
  explicit BackupCryptoError(const std::string& message)
      : MorvaneError("backup_crypto_failed", message) {}
};

// A file or folder of a backup or restore could not be written, read, renamed or
// deleted.
class BackupFileError : public MorvaneError {
 public:
  explicit BackupFileError(const std::string& message)
      : MorvaneError("backup_file_failed", message) {}
};

// A stored automatic-folder text whose bookmark part is not valid base64.
class FolderBookmarkFormatError : public MorvaneError {
 public:
  explicit FolderBookmarkFormatError(const std::string& message)
      : MorvaneError("format_error", message) {}
};

}  // namespace morvane
